#pragma once

// Ordinary models a new user makes, unlike the showcase: names that are reserved words, hold
// blanks or mixed case, made through the project's own operations on any type set.

#include "core/projekt.h"

namespace veltrix::engines {

// Tables "Group" (key "Select", column "Check"), "Order" (key "Where", "Table" with a check named
// CK [table] "x" 'y%') and "Order line" (key "Where" from its order, "Line no"). "Group" is the parent
// of "Order" with restricted delete and cascaded key update, its foreign key named
// FK [group] "order's" 5%; "Order" the identifying parent of "Order line" with cascaded delete and a
// restricted child insert, its foreign key left unnamed. "Order" has the index "Order by table".
void BuildReservedNames(core::tprojekt &project);

// Letters beyond ASCII (Windows-1250 bytes, as model text is): table "Město" with key "Číslo" and
// "Název" VARCHAR(40), default 'Plzeň' and a check that refuses 'Žďár'.
void BuildAccentedNames(core::tprojekt &project);

// Table "order head" with key "head no" and "order date", and the index "ix head date" on the
// date: names with blanks that some type sets normalise.
void BuildBlankNames(core::tprojekt &project);

// Tables CUSTOMER_ORDER_LINE_HISTORY_A1 and _A2 (30 characters, the first 28 shared), each with
// key ID; _A1 is the parent of _A2 (column PARENT_ID), deletes cascading and key updates restricted.
void BuildLongNames(core::tprojekt &project);

// Table PERSON (key ID) whose relation "mentor" on itself (column MENTOR_ID) cascades key updates.
void BuildSelfCascade(core::tprojekt &project);

// Tables DEPT (key DEPT_NO) and EMP (key EMP_NO), the parent listed first: EMP refers to its
// DEPT and to its manager, another EMP (MANAGER_NO, optional), by unnamed foreign keys; deletes
// and key updates restricted. EMP has the index IX_EMP_DEPT.
void BuildParentFirst(core::tprojekt &project);

// Table Ticket with key Id, whose definition text is the platform's identity clause, and Note;
// where the type set has expression indexes, the index IX_TICKET_NEXT on Id + 1.
void BuildIdentityKey(core::tprojekt &project, const char *identity);

} // namespace veltrix::engines
