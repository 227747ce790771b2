#include "core/schranka.h"

#include "core/projekt.h"
#include "core/tglobal.h"

#include <unordered_set>

namespace veltrix::core {

namespace {

template <class List> void appendCopy(List &list, const TBase &object)
{
    auto copy = list.CreateItem();
    copy->Assign(object);
    list.Append(std::move(copy));
}

template <class List> std::unordered_set<std::int32_t> oidsOf(const List &list)
{
    std::unordered_set<std::int32_t> oids;
    for (const auto *member : list)
        oids.insert(member->OID);
    return oids;
}

} // namespace

TSchranka::TSchranka() = default;

void TSchranka::Clear()
{
    for (TListcleared *list : std::initializer_list<TListcleared *>{&entities, &attributes, &indexes,
                                                                    &indexItems, &relations, &freeTexts})
        list->Clear();
    ClearPasted();
    pasteCount = 1;
}

void TSchranka::ClearPasted()
{
    for (TListcleared *list :
         std::initializer_list<TListcleared *>{&pastedEntities, &pastedAttributes, &pastedIndexes,
                                               &pastedIndexItems, &pastedRelations, &pastedFreeTexts})
        list->Clear();
}

void TSchranka::AddObject(const TBase &object)
{
    if (object.ClassId() == TFreetext::kClassId) {
        appendCopy(freeTexts, object);
        return;
    }
    if (object.ClassId() != TEntita::kClassId || !sourceProject)
        return;
    const tprojekt &source = *sourceProject;
    appendCopy(entities, object);
    for (const TAtribut *attribute : source.attributes) {
        if (attribute->oidEnt != object.OID)
            continue;
        appendCopy(attributes, *attribute);
        // A copy keeps what its domain gives it, for models without that domain.
        if (const TDict_item *item =
                attribute->oidDict ? source.dictionary.ByOID(attribute->oidDict) : nullptr) {
            TAtribut &copy = *attributes.Items(attributes.Count() - 1);
            copy.oidType = item->OidType;
            copy.AtrLength = item->DictLength;
            copy.AtrDecimal = item->DictDecimal;
            copy.AtrCheck = item->DictCheck;
            copy.AtrDefault = item->DictDefault;
        }
    }
    for (const TIndex *index : source.indexes) {
        if (index->oidEnt != object.OID)
            continue;
        appendCopy(indexes, *index);
        for (const TIndex_item *item : source.indexItems)
            if (item->oidInd == index->OID)
                appendCopy(indexItems, *item);
    }
}

void TSchranka::FinishCopy()
{
    const auto copied = oidsOf(entities);
    if (sourceProject)
        for (const TRelace *relation : sourceProject->relations)
            if (copied.contains(relation->OidEntParent) && copied.contains(relation->OidEntChild))
                appendCopy(relations, *relation);
    const auto copiedRelations = oidsOf(relations);
    for (TAtribut *attribute : attributes)
        if (!copiedRelations.contains(attribute->oidFKRel)) {
            attribute->oidFKRel = 0;
            attribute->oidFKAtr = 0;
            attribute->oidFKEnt = 0;
        }
    for (TEntita *entity : entities)
        entity->EntDependent = std::any_of(relations.begin(), relations.end(), [&](const TRelace *r) {
            return r->RelType == kIdentifying && r->OidEntChild == entity->OID;
        });
}

void TSchranka::CopyFrom(const TSchranka &other)
{
    Clear();
    sourceProject = other.sourceProject;
    targetProject = other.targetProject;
    sourceTypeSet = other.sourceTypeSet;
    targetTypeSet = other.targetTypeSet;
    entities.CopyFrom(other.entities);
    attributes.CopyFrom(other.attributes);
    indexes.CopyFrom(other.indexes);
    indexItems.CopyFrom(other.indexItems);
    relations.CopyFrom(other.relations);
    freeTexts.CopyFrom(other.freeTexts);
    pasteCount = other.pasteCount;
}

std::string TSchranka::SourceTypeSetName() const
{
    const TTyp_sady *set = Global().sady.ByOID(sourceTypeSet);
    return set ? set->Name : std::string();
}

void TSchranka::SaveTagged(StreamWriter &stream) const
{
    stream.Tag(kHeaderTag);
    stream.Tag(1000);
    stream.Int32(sourceTypeSet);
    stream.Tag(kTagEnd);
    for (const TListcleared *list : std::initializer_list<const TListcleared *>{
             &entities, &attributes, &indexes, &indexItems, &relations, &freeTexts})
        list->SaveTagged(stream);
    stream.Tag(1);
}

void TSchranka::LoadTagged(StreamReader &stream)
{
    auto listOf = [&](std::uint16_t tag) -> TListcleared * {
        switch (tag) {
        case TEntita::kClassId:
            return &entities;
        case TAtribut::kClassId:
            return &attributes;
        case TIndex::kClassId:
            return &indexes;
        case TIndex_item::kClassId:
            return &indexItems;
        case TRelace::kClassId:
            return &relations;
        case TFreetext::kClassId:
            return &freeTexts;
        default:
            return nullptr;
        }
    };
    bool inHeader = false;
    TListcleared *list = nullptr;
    while (true) {
        const std::uint16_t tag = stream.Tag();
        if (tag == 1)
            break;
        if (tag == kHeaderTag) {
            inHeader = true;
            list = nullptr;
        } else if (TListcleared *opened = listOf(tag)) {
            inHeader = false;
            list = opened;
            list->BeginObject();
        } else if (tag < 499) {
            throw ModelReadError("unknown tag " + std::to_string(tag) + " in a clipboard fragment");
        } else if (inHeader && tag == 1000) {
            sourceTypeSet = stream.Int32();
        } else if (inHeader && tag == kTagEnd) {
            inHeader = false;
        } else if (list) {
            list->LoadField(stream, tag);
        } else {
            throw ModelReadError("field tag " + std::to_string(tag) +
                                 " outside any record of a clipboard fragment");
        }
    }
    for (TListcleared *each : std::initializer_list<TListcleared *>{&entities, &attributes, &indexes,
                                                                    &indexItems, &relations, &freeTexts})
        each->RecalcLastOID();
}

} // namespace veltrix::core
