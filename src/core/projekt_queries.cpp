// Finding and counting model objects of a project.
#include "core/projekt.h"

#include "core/text.h"

namespace veltrix::core {

namespace {

// The counting methods below rest on this. It walks the whole list on each call and stores
// nothing, so the counts cannot go stale.
template <class List, class Predicate> int countWhere(const List &list, Predicate predicate)
{
    int count = 0;
    for (const auto *item : list)
        count += predicate(item) ? 1 : 0;
    return count;
}

// Makes new objects filled through Assign, in list order. The caller owns them and they are not in
// any list of the project, so changing a copy leaves the model alone.
template <class T, class List, class Predicate>
std::vector<std::unique_ptr<T>> copiesWhere(const List &list, Predicate predicate)
{
    std::vector<std::unique_ptr<T>> copies;
    for (const T *item : list) {
        if (!predicate(item))
            continue;
        auto copy = std::make_unique<T>();
        copy->Assign(*item);
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Names come out in list order, for example "ID,CODE"; which objects take part and which text they
// give is left to the two functions.
template <class List, class Predicate, class NameOf>
std::string joinNames(const List &list, Predicate predicate, NameOf nameOf)
{
    StringList names;
    for (const auto *item : list)
        if (predicate(item))
            names.push_back(nameOf(item));
    return JoinLines(names, ",");
}

} // namespace

// Gives null when currentSubmodel matches no submodel, so callers must check the result.
TSubmodel *tprojekt::CurrentSubmodel() const
{
    return submodels.ByOID(currentSubmodel);
}

// Both links must match, because the same parent attribute may have been migrated through several
// relations. The result is a position in attributes, not an OID, and holds only until the list
// changes; -1 means none.
int tprojekt::IndexOfMigrated(const TAtribut &parent, const TRelace &relation) const
{
    for (int i = 0; i < attributes.Count(); ++i) {
        const TAtribut *attribute = attributes.Items(i);
        if (attribute->oidFKAtr == parent.OID && attribute->oidFKRel == relation.OID)
            return i;
    }
    return -1;
}

int tprojekt::AttributeCount(std::int32_t entity) const
{
    return countWhere(attributes, [entity](const TAtribut *a) { return a->oidEnt == entity; });
}

int tprojekt::PrimaryKeyCount(std::int32_t entity) const
{
    return countWhere(attributes, [entity](const TAtribut *a) { return a->oidEnt == entity && a->AtrPK; });
}

// An attribute that is both primary and foreign key counts once: two primary key columns, one of
// them also foreign, plus one more foreign column give 3.
int tprojekt::KeyAttributeCount(std::int32_t entity) const
{
    return countWhere(
        attributes, [entity](const TAtribut *a) { return a->oidEnt == entity && (a->AtrPK || a->AtrFK()); });
}

bool tprojekt::HasPrimaryKey(std::int32_t entity) const
{
    return PrimaryKeyCount(entity) > 0;
}

int tprojekt::RelationAttributeCount(std::int32_t relation) const
{
    return countWhere(attributes, [relation](const TAtribut *a) { return a->oidFKRel == relation; });
}

// Searches from the end so that the first hit is the last user. The position is in the list of all
// attributes, and -1 means the item is not used.
int tprojekt::LastIndexUsingDictItem(std::int32_t item) const
{
    for (int i = attributes.Count() - 1; i >= 0; --i)
        if (attributes.Items(i)->oidDict == item)
            return i;
    return -1;
}

std::vector<std::unique_ptr<TAtribut>> tprojekt::CopyEntityAttributes(std::int32_t entity) const
{
    return copiesWhere<TAtribut>(attributes, [entity](const TAtribut *a) { return a->oidEnt == entity; });
}

std::vector<std::unique_ptr<TIndex>> tprojekt::CopyEntityIndexes(std::int32_t entity) const
{
    return copiesWhere<TIndex>(indexes, [entity](const TIndex *i) { return i->oidEnt == entity; });
}

int tprojekt::EntityIndexCount(std::int32_t entity) const
{
    return countWhere(indexes, [entity](const TIndex *i) { return i->oidEnt == entity; });
}

int tprojekt::IndexItemCount(std::int32_t index) const
{
    return countWhere(indexItems, [index](const TIndex_item *i) { return i->oidInd == index; });
}

// Removes the items only; the index itself stays in the list.
void tprojekt::DeleteIndexItems(std::int32_t index)
{
    indexItems.DeleteWhere([index](const TIndex_item *i) { return i->oidInd == index; });
}

// Takes the attribute out of all indexes at once, which may leave an index without items.
void tprojekt::DeleteIndexItemsOfAttribute(std::int32_t attribute)
{
    indexItems.DeleteWhere([attribute](const TIndex_item *i) { return i->oidAtr == attribute; });
}

// Relations with RelType 2 or higher are left out, here and in ChildRelationCount. A relation from
// an entity to itself adds one to both counts.
int tprojekt::ParentRelationCount(std::int32_t entity) const
{
    return countWhere(relations,
                      [entity](const TRelace *r) { return r->RelType < 2 && r->OidEntParent == entity; });
}

int tprojekt::ChildRelationCount(std::int32_t entity) const
{
    return countWhere(relations,
                      [entity](const TRelace *r) { return r->RelType < 2 && r->OidEntChild == entity; });
}

// Does not look at RelType, so it also removes relations that the two counts above leave out;
// counts of zero do not mean there is nothing to delete.
void tprojekt::DeleteEntityRelations(std::int32_t entity)
{
    relations.DeleteWhere(
        [entity](const TRelace *r) { return r->OidEntParent == entity || r->OidEntChild == entity; });
}

// The kind is compared too, because an OID alone does not say what sort of object the member is.
// The search spans the items of all submodels and returns the first hit.
Tsubmod_item *tprojekt::FindSubmodelItem(std::int32_t member, std::uint8_t kind) const
{
    for (Tsubmod_item *item : submodelItems)
        if (item->Member == member && item->Kind == kind)
            return item;
    return nullptr;
}

// Only items still in the old colour change, so one coloured differently keeps its own: going from
// 1 to 5, colours 1, 3, 1 become 5, 3, 5.
void tprojekt::RecolourMember(std::int32_t entity, std::int32_t from, std::int32_t to)
{
    for (Tsubmod_item *item : submodelItems)
        if (item->Kind == kItemEntity && item->Member == entity && item->Colour == from)
            item->Colour = to;
}

std::vector<std::unique_ptr<TSubmodel>> tprojekt::CopyAllSubmodels() const
{
    return copiesWhere<TSubmodel>(submodels, [](const TSubmodel *) { return true; });
}

std::vector<std::unique_ptr<Tsubmod_item>> tprojekt::CopyAllSubmodelItems() const
{
    return copiesWhere<Tsubmod_item>(submodelItems, [](const Tsubmod_item *) { return true; });
}

std::string tprojekt::IndexItemNames(const TIndex &index) const
{
    return joinNames(
        indexItems, [&](const TIndex_item *i) { return i->oidInd == index.OID; },
        [](const TIndex_item *i) { return i->Name; });
}

std::string tprojekt::PrimaryKeyNames(const TEntita &entity) const
{
    return joinNames(
        attributes, [&](const TAtribut *a) { return a->oidEnt == entity.OID && a->AtrPK; },
        [](const TAtribut *a) { return a->Name; });
}

// Goes from the relation to its parent entity and lists that entity's primary key; a missing
// parent gives an empty text.
std::string tprojekt::ParentKeyNames(const TRelace &relation) const
{
    const TEntita *parent = entities.ByOID(relation.OidEntParent);
    return parent ? PrimaryKeyNames(*parent) : std::string();
}

// The item is not yet in the dictionary and the project is not marked as changed; the caller owns
// it and decides whether to add it.
std::unique_ptr<TDict_item> tprojekt::NewDictItem()
{
    auto item = dictionary.NewItem();
    // Starts the item on the set's default type with that type's default numbers. When types is
    // set, typeSet must be set as well, since it is read here. If the default type is not found,
    // the item stays as NewItem made it.
    if (const TTyp *type = types ? types->ByOID(typeSet->DefaultType) : nullptr) {
        item->OidType = type->OID;
        item->DictLength = type->LengthDefault;
        item->DictDecimal = type->DecimalDefault;
    }
    return item;
}

// Unlike NewDictItem, adds the item at once and marks the project as changed. Type, length and
// decimals are stored as given, without a lookup or a range check, so the caller must pass values
// that fit. The dictionary takes over the item, and the pointer returned does not own it.
TDict_item *tprojekt::AddDictItem(const std::string &name, std::int32_t type, std::int32_t length,
                                  std::int32_t decimals)
{
    auto item = dictionary.NewItem();
    item->SetName(name);
    item->OidType = type;
    item->DictLength = length;
    item->DictDecimal = decimals;
    changed = true;
    return dictionary.Add(std::move(item));
}

std::vector<std::unique_ptr<TDict_item>> tprojekt::CopyDictionary() const
{
    return copiesWhere<TDict_item>(dictionary, [](const TDict_item *) { return true; });
}

} // namespace veltrix::core
