// The diagnostic section of the model check: duplicate OIDs, dangling references and counts.
#include "core/model_check.h"

#include <unordered_set>

namespace veltrix::core {

namespace {

// Stops at the first repeat, so a list gets at most one line however many duplicates it holds.
// With the OIDs 3, 7, 3 the third insert fails and the answer is true.
bool hasDuplicateOIDs(const TListcleared &list)
{
    std::unordered_set<std::int32_t> seen;
    for (const TBase *member : list)
        if (!seen.insert(member->OID).second)
            return true;
    return false;
}

// OIDs of a list, for the existence checks.
std::unordered_set<std::int32_t> oidsOf(const TListcleared *list)
{
    // A null list gives an empty set, so every reference checked against it is reported as
    // dangling.
    std::unordered_set<std::int32_t> oids;
    if (list)
        for (const TBase *member : *list)
            oids.insert(member->OID);
    return oids;
}

} // namespace

// `lines` may be the error list of the very project passed as `p`, as it is when CheckModel calls
// this. That works because nothing here reads that list while appending to it.
void AppendDamageReport(const tprojekt &p, StringList &lines)
{
    lines.push_back("Tady se objevi pripadne chyby zpusobene chybnou funkci verzi 0.98 a 0.981");
    // Pairs each list with the line to add when it holds a duplicate. The lines before and after
    // this part are written even when no duplicate is found.
    const std::pair<const TListcleared *, const char *> lists[] = {
        {&p.entities, "Duplicitni ID v Entitach"},
        {&p.attributes, "Duplicitni ID v Atributech"},
        {&p.indexes, "Duplicitni ID v Indexech"},
        {&p.indexItems, "Duplicitni ID v polozkach indexu"},
        {&p.relations, "Duplicitni ID v relacich"},
        {&p.stampItems, "Duplicitni ID v razitcich"},
        {&p.dictionary, "Duplicitni ID ve slovniku"},
        {&p.submodels, "Duplicitni ID v submodelech"},
        {&p.submodelItems, "Duplicitni ID v polozkach submodelu"},
        {&p.notes, "Duplicitni ID v poznamkach"},
    };
    for (const auto &[list, line] : lists)
        if (hasDuplicateOIDs(*list))
            lines.push_back(line);
    lines.push_back("Konci vypis problemu z verzi 0.98 a 0.981");

    // The sets are built once, so each reference below costs one hash lookup instead of a search
    // through a list.
    const auto entities = oidsOf(&p.entities);
    const auto attributes = oidsOf(&p.attributes);
    const auto relations = oidsOf(&p.relations);
    const auto indexes = oidsOf(&p.indexes);
    const auto dictionary = oidsOf(&p.dictionary);
    const auto types = oidsOf(p.types);
    const auto submodels = oidsOf(&p.submodels);
    const auto stampItems = oidsOf(&p.stampItems);
    const auto freeTexts = oidsOf(&p.freeTexts);
    // Adds one line per dangling reference without naming the object, so the same text can appear
    // many times and its repeats show how many there are.
    auto check = [&](const std::unordered_set<std::int32_t> &set, std::int32_t oid, const char *line) {
        if (!set.contains(oid))
            lines.push_back(line);
    };
    for (const TAtribut *a : p.attributes) {
        // The owning entity is required, so even a zero is looked up. The references below are
        // optional: zero means there is none, and only other values are checked.
        check(entities, a->oidEnt, "An attribute belongs to no existing entity.");
        if (a->oidType != 0)
            check(types, a->oidType, "An attribute has a data type that does not exist.");
        if (a->oidDict != 0)
            check(dictionary, a->oidDict, "An attribute uses a dictionary item that does not exist.");
        // The three origin references are tested separately, so an attribute whose source
        // attribute, entity and relation are all gone gives three lines.
        if (a->oidFKAtr != 0)
            check(attributes, a->oidFKAtr,
                  "A migrated attribute comes from an attribute that does not exist.");
        if (a->oidFKEnt != 0)
            check(entities, a->oidFKEnt, "A migrated attribute comes from an entity that does not exist.");
        if (a->oidFKRel != 0)
            check(relations, a->oidFKRel, "A migrated attribute belongs to a relation that does not exist.");
    }
    for (const TRelace *r : p.relations) {
        check(entities, r->OidEntParent, "A relation has a parent entity that does not exist.");
        check(entities, r->OidEntChild, "A relation has a child entity that does not exist.");
    }
    for (const TIndex *index : p.indexes)
        check(entities, index->oidEnt, "An index belongs to no existing entity.");
    // Both ends are required: an item has to point to an existing attribute and to an existing
    // index.
    for (const TIndex_item *item : p.indexItems) {
        check(attributes, item->oidAtr, "An index item uses an attribute that does not exist.");
        check(indexes, item->oidInd, "An index item belongs to no existing index.");
    }
    for (const Tsubmod_item *item : p.submodelItems) {
        check(submodels, item->Submodel, "A submodel item belongs to no existing submodel.");
        // Member is an OID whose list depends on Kind, so the kind has to be known before the
        // lookup. For an unknown kind there is no list to search, and the kind itself is reported.
        // A new kind needs a case and an OID set here.
        switch (item->Kind) {
        case kItemEntity:
            check(entities, item->Member, "A submodel item shows an entity that does not exist.");
            break;
        case kItemStamp:
            check(stampItems, item->Member, "A submodel item shows a stamp that does not exist.");
            break;
        case kItemFreeText:
            check(freeTexts, item->Member, "A submodel item shows a free text that does not exist.");
            break;
        default:
            lines.push_back("A submodel item shows an object of an unknown kind.");
        }
    }

    lines.push_back(std::string(50, '='));
    // Each text must contain "%d": it is a marker for the replacement below, not a printf format,
    // and a text without it would make replace throw std::out_of_range.
    const std::pair<const char *, const TListcleared *> counts[] = {
        {"Entity   %d ", &p.entities},    {"Relace   %d ", &p.relations},
        {"Atributy %d ", &p.attributes},  {"Inherit rel. %d ", &p.inheritedRelations},
        {"Indexy   %d ", &p.indexes},     {"Index it. %d ", &p.indexItems},
        {"Submodely %d ", &p.submodels},  {"Submod_it %d ", &p.submodelItems},
        {"Razitka   %d ", &p.stampItems}, {"Freetexty %d ", &p.freeTexts},
    };
    for (const auto &[format, list] : counts) {
        std::string line = format;
        // Replaces the two characters of the marker and keeps the rest, so "Entity   %d " with 12
        // members becomes "Entity   12 ", trailing blank included.
        line.replace(line.find("%d"), 2, std::to_string(list->Count()));
        lines.push_back(line);
    }
}

} // namespace veltrix::core
