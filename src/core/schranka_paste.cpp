// Pasting a clipboard fragment: fresh OIDs, offsets, renaming, types fitted to the target, and
// every reference inside the fragment re-linked to the new objects.
#include "core/projekt.h"
#include "core/schranka.h"
#include "core/tglobal.h"

#include <unordered_map>

namespace veltrix::core {

namespace {

using OIDMap = std::unordered_map<std::int32_t, std::int32_t>;

// Copies of every member of a fragment list with fresh OIDs from the target's list; records
// which old OID became which new one.
template <class Fragment, class Target, class Pasted>
OIDMap pasteCopies(const Fragment &fragment, Target &target, Pasted &pasted)
{
    OIDMap renumbered;
    for (const auto *member : fragment) {
        auto copy = pasted.CreateItem();
        copy->Assign(*member);
        copy->OID = target.NewOID();
        renumbered.emplace(member->OID, copy->OID);
        pasted.Append(std::move(copy));
    }
    return renumbered;
}

void relink(std::int32_t &reference, const OIDMap &renumbered)
{
    if (auto found = renumbered.find(reference); found != renumbered.end())
        reference = found->second;
}

std::string numbered(const std::string &text, std::int32_t count)
{
    return CutName(text + std::to_string(count));
}

} // namespace

void TSchranka::Paste(tprojekt &target, bool renaming)
{
    targetProject = &target;
    targetTypeSet = target.typeSetId;
    ++pasteCount;
    ClearPasted();
    const std::int32_t offset = 5 * pasteCount;

    const OIDMap relationOIDs = pasteCopies(relations, target.relations, pastedRelations);
    if (renaming)
        for (TRelace *relation : pastedRelations)
            if (!relation->Name.empty())
                relation->Name = numbered(relation->Name, pasteCount);

    pasteCopies(freeTexts, target.freeTexts, pastedFreeTexts);
    for (TFreetext *text : pastedFreeTexts) {
        text->Position.x += offset;
        text->Position.y += offset;
    }

    const OIDMap entityOIDs = pasteCopies(entities, target.entities, pastedEntities);
    for (TEntita *entity : pastedEntities) {
        entity->Position.x += offset;
        entity->Position.y += offset;
        if (renaming) {
            entity->Name = numbered(entity->Name, pasteCount);
            entity->EntTableName = numbered(entity->EntTableName, pasteCount);
        }
    }

    const OIDMap indexOIDs = pasteCopies(indexes, target.indexes, pastedIndexes);
    if (renaming && target.typeSet && target.typeSet->ModelWideIndexNames)
        for (TIndex *index : pastedIndexes)
            index->Name = numbered(index->Name, pasteCount);

    pasteCopies(indexItems, target.indexItems, pastedIndexItems);

    const OIDMap attributeOIDs = pasteCopies(attributes, target.attributes, pastedAttributes);
    const TTyp_sady *sourceSet = Global().sady.ByOID(sourceTypeSet);
    for (TAtribut *attribute : pastedAttributes) {
        if (sourceProject != &target || !target.dictionary.ByOID(attribute->oidDict))
            attribute->oidDict = 0;
        else
            attribute->oidType = 0;
        if (sourceTypeSet != targetTypeSet && target.typeSet && attribute->oidDict == 0)
            FitAttributeType(*attribute, sourceSet ? &sourceSet->Types : nullptr, *target.typeSet);
    }

    for (TAtribut *attribute : pastedAttributes) {
        relink(attribute->oidEnt, entityOIDs);
        relink(attribute->oidFKEnt, entityOIDs);
        relink(attribute->oidFKRel, relationOIDs);
        relink(attribute->oidFKAtr, attributeOIDs);
    }
    for (TIndex *index : pastedIndexes)
        relink(index->oidEnt, entityOIDs);
    for (TRelace *relation : pastedRelations) {
        relink(relation->OidEntParent, entityOIDs);
        relink(relation->OidEntChild, entityOIDs);
    }
    for (TIndex_item *item : pastedIndexItems) {
        relink(item->oidAtr, attributeOIDs);
        relink(item->oidInd, indexOIDs);
    }
}

template <class Source, class Target> auto appendCopies(const Source &pasted, Target &target)
{
    std::vector<decltype(target.Items(0))> added;
    for (const auto *member : pasted) {
        auto copy = target.CreateItem();
        copy->Assign(*member);
        added.push_back(static_cast<decltype(target.Items(0))>(target.Append(std::move(copy))));
    }
    return added;
}

TSchranka::Appended TSchranka::AppendPasted(tprojekt &target) const
{
    Appended appended;
    appended.entities = appendCopies(pastedEntities, target.entities);
    appendCopies(pastedAttributes, target.attributes);
    appendCopies(pastedIndexes, target.indexes);
    appendCopies(pastedIndexItems, target.indexItems);
    appendCopies(pastedRelations, target.relations);
    appended.freeTexts = appendCopies(pastedFreeTexts, target.freeTexts);
    target.RebuildCaches();
    target.changed = true;
    return appended;
}

} // namespace veltrix::core
