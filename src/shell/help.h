#pragma once

#include <QString>

namespace veltrix::shell {

// The user guide shipped with the program (beside it, or in the installed share folder).
QString UserGuidePath();
// Opens the guide in the browser, at a section when one is named; tells the user when the guide
// is missing.
void ShowUserGuide(const QString &section = {});

} // namespace veltrix::shell
