#pragma once

// Ordinary models a new user makes, unlike the showcase: names that are reserved words, hold
// blanks or mixed case, made through the project's own operations on any type set.

#include "core/projekt.h"

namespace veltrix::engines {

// Tables "Group" (key "Select", column "Check"), "Order" (key "Where", "Table" with a check) and
// "Order line" (key "Where" from its order, "Line no"). "Group" is the parent of "Order" with
// restricted delete and cascaded key update; "Order" the identifying parent of "Order line" with
// cascaded delete and a restricted child insert. "Order" has the index "Order by table".
void BuildReservedNames(core::tprojekt &project);

} // namespace veltrix::engines
