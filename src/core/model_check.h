#pragma once

#include "core/projekt.h"

namespace veltrix::core {

// Checks the model for names that would collide in the script, missing keys and columns, and
// definitions the target platform cannot take; one line per finding goes into the project's
// errors list. True when nothing was found. With the diagnostic setting on, a section on
// damage (duplicate OIDs, dangling references) follows the summary.
bool CheckModel(tprojekt &project);

// Checks one attribute object, read through its automation face (it may belong to another
// model); objects of other classes pass.
bool ValidObject(tprojekt &project, AutomationObject &object);

// The diagnostic section of the model check.
void AppendDamageReport(const tprojekt &project, StringList &lines);

} // namespace veltrix::core
