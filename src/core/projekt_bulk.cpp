// Changes applied to every object of a kind, confirmed object by object.
#include "core/projekt.h"

#include "core/reporting.h"

namespace veltrix::core {

// Asks once whether to go on at all (only yes does), then per object: yes changes it, no skips
// it, all changes it and every further one without asking, cancel stops.
template <class List, class Change>
void tprojekt::BulkEdit(const std::string &question, const std::string &itemQuestion, List &list,
                        Change change)
{
    if (reporter().Ask(MessageKind::Warning, question, Buttons::YesNoCancel) != Answer::Yes)
        return;
    bool all = false;
    for (auto *object : list) {
        if (!all) {
            const Answer answer = reporter().Ask(
                MessageKind::Warning, itemQuestion + " '" + object->Name + "'?", Buttons::YesNoAllCancel);
            if (answer == Answer::Cancel)
                return;
            if (answer == Answer::No)
                continue;
            all = answer == Answer::All;
        }
        change(*object);
        changed = true;
    }
}

void tprojekt::SetStorageForAll(const StringList &lines)
{
    BulkEdit("Replace the storage clause of every entity?", "Replace the storage clause of entity", entities,
             [&](TEntita &entity) { entity.Storage = lines; });
}

void tprojekt::SetFkNameForAll(const std::string &rule)
{
    BulkEdit("Replace the foreign-key name of every relation?", "Replace the foreign-key name of relation",
             relations, [&](TRelace &relation) { relation.ForeignKeyName = rule; });
}

} // namespace veltrix::core
