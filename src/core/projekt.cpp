/*
 * Builds, copies and edits one open model while keeping its lists in step. Objects name each other
 * by OID across separate lists, so deleting one also means clearing the entries that refer to it.
 * The pointers between entities, attributes and relations are only a cache, which RebuildCaches
 * refills from those numbers. AddRelation, DeleteRelation and DeleteEntity run MigrateKeys and
 * then RememberSourceValues, in that order. Methods that add or delete objects also set the
 * changed flag.
 */
#include "core/projekt.h"

#include "core/reporting.h"
#include "core/text.h"
#include "core/tglobal.h"

#include <unordered_map>
#include <unordered_set>

namespace veltrix::core {

namespace {

const char *const kMainSubmodelName = "Main diagram";

// Target and source must be different lists: clearing comes first, so a list copied onto itself
// would end up empty.
template <class List> void copyList(List &target, const List &source)
{
    target.Clear();
    target.CopyFrom(source);
}

} // namespace

// zoom, colour, displayDepth, synchronisationMode and fileLockFlag have no initialiser in the
// class, so they must get their first value here. The type set stays null until SelectTypeSet.
tprojekt::tprojekt()
{
    const tglobal &settings = Global();
    font.charset = 238;
    zoom = static_cast<std::uint8_t>(settings.zoom);
    colour = settings.defaultcolor;
    displayDepth = settings.whatview;
    synchronisationMode = settings.synchronAtr;
    tableNameRule = settings.ruletablename;
    columnNameRule = settings.rulecolname;
    domainNameRule = settings.ruledictname;
    scriptFile = settings.filescript;
    fileLockFlag = settings.LockFiles;
    // The other options start as false.
    options[kPrimaryKeys] = true;
}

tprojekt::~tprojekt()
{
    m_lock.Release();
}

void tprojekt::DumpTo(StringList &lines) const
{
    for (const TListcleared *list : std::initializer_list<const TListcleared *>{
             &dictionary, &entities, &attributes, &indexes, &submodels, &submodelItems, &indexItems,
             &relations, &inheritedRelations})
        list->DumpTo(lines);
    stamp.DumpTo(lines);
    stampItems.DumpTo(lines);
    freeTexts.DumpTo(lines);
}

// Replaces the model's contents but not its surroundings: the file name, changed flag, lock,
// design proxy, type set, synchronisation mode and script file stay the target's own.
// RebuildCaches is not run here.
void tprojekt::CopyFrom(const tprojekt &source)
{
    copyList(dictionary, source.dictionary);
    copyList(entities, source.entities);
    copyList(attributes, source.attributes);
    copyList(indexes, source.indexes);
    copyList(submodels, source.submodels);
    copyList(submodelItems, source.submodelItems);
    copyList(indexItems, source.indexItems);
    copyList(relations, source.relations);
    copyList(inheritedRelations, source.inheritedRelations);
    copyList(stampItems, source.stampItems);
    copyList(freeTexts, source.freeTexts);
    stamp.Assign(source.stamp);
    beforeScript = source.beforeScript;
    afterScript = source.afterScript;
    font = source.font;
    colour = source.colour;
    shadowed = source.shadowed;
    zoom = source.zoom;
    displayDepth = source.displayDepth;
    physicalView = source.physicalView;
    fullRoleNames = source.fullRoleNames;
    currentSubmodel = source.currentSubmodel;
    fkNameRule = source.fkNameRule;
    tableNameRule = source.tableNameRule;
    columnNameRule = source.columnNameRule;
    domainNameRule = source.domainNameRule;
    errors = source.errors;
    // Copies options 0 to 9, the referential actions; from kDropTables (10) on, the target keeps
    // its own.
    std::copy_n(source.options.begin(), kDeclaredOptionCount, options.begin());
}

// Sets the number and both pointers together so that they agree. For an unknown id the number is
// kept while typeSet and types are null, so users of the pointers have to check them.
void tprojekt::SelectTypeSet(std::uint16_t id)
{
    typeSetId = id;
    typeSet = Global().sady.TypeSetById(id);
    types = typeSet ? &typeSet->Types : nullptr;
}

void tprojekt::TakeTypeSetDefaults()
{
    if (!typeSet)
        return;
    fkNameRule = typeSet->FkNameRule;
    // Defaults land by position from the first option on, so their order has to match GenOption.
    std::copy(typeSet->DeclaredDefaults.begin(), typeSet->DeclaredDefaults.end(), options.begin());
}

void tprojekt::InitNewModel(std::uint16_t id)
{
    // Must come first, since the defaults are taken from the selected type set.
    SelectTypeSet(id);
    TakeTypeSetDefaults();
    font.name = "Arial";
    font.size = 8;
    colour = Global().defaultcolor;
}

void tprojekt::RecalcAllLastOIDs()
{
    for (TListcleared *list : std::initializer_list<TListcleared *>{
             &dictionary, &entities, &attributes, &indexes, &submodels, &submodelItems, &indexItems,
             &relations, &inheritedRelations, &stampItems, &freeTexts, &notes})
        list->RecalcLastOID();
}

// The stored pointers own nothing and go stale when an object is deleted, so run this again before
// relying on them.
void tprojekt::RebuildCaches()
{
    // One pass over each list with hashed lookups: this runs before every key migration.
    std::unordered_map<std::int32_t, TEntita *> entityByOID;
    for (TEntita *entity : entities) {
        // Without clearing, a second run would enter each attribute and relation twice.
        entity->ownAttributes.clear();
        entity->migratedFrom.clear();
        entity->parentRelations.clear();
        entity->childRelations.clear();
        entityByOID.emplace(entity->OID, entity);
    }
    auto find = [&](std::int32_t oid) -> TEntita * {
        auto found = entityByOID.find(oid);
        return found == entityByOID.end() ? nullptr : found->second;
    };
    for (TAtribut *attribute : attributes) {
        // An attribute is listed under the entity that holds it and, if migrated, also under the
        // entity its key came from. One whose entity is missing is left out of that list.
        if (TEntita *owner = find(attribute->oidEnt))
            owner->ownAttributes.push_back(attribute);
        if (attribute->oidFKEnt != 0)
            if (TEntita *source = find(attribute->oidFKEnt))
                source->migratedFrom.push_back(attribute);
    }
    for (TRelace *relation : relations) {
        // An end that cannot be found becomes null. A relation from an entity to itself enters
        // both lists of that entity.
        relation->parent = find(relation->OidEntParent);
        relation->child = find(relation->OidEntChild);
        if (relation->parent)
            relation->parent->parentRelations.push_back(relation);
        if (relation->child)
            relation->child->childRelations.push_back(relation);
    }
    // Collects the names per index in list order, so items A and B of one index give "A,B".
    std::unordered_map<std::int32_t, std::string> itemNames;
    for (const TIndex_item *item : indexItems) {
        std::string &names = itemNames[item->oidInd];
        names += (names.empty() ? "" : ",") + item->Name;
    }
    for (TIndex *index : indexes)
        index->itemNames = itemNames[index->OID];
}

TEntita *tprojekt::AddEntity()
{
    auto entity = entities.NewItem();
    // NewItem has already given the number, so the seventh entity, if numbered 7, is called
    // "Entity7".
    entity->SetName("Entity" + std::to_string(entity->OID));
    entity->EntTableName = entity->Name;
    entity->EntTableName = TableNameFor(*entity);
    entity->Storage = stamp.DefaultStorage;
    TEntita *added = entities.Add(std::move(entity));
    // With no current submodel (0), the entity joins the model without being placed on a diagram.
    if (currentSubmodel != 0)
        AddSubmodelItem(*added);
    changed = true;
    return added;
}

// Makes the relation and then brings the keys up to date from the parent down. Use NewRelation
// alone when the caller migrates the keys itself.
TRelace *tprojekt::AddRelation(TEntita *parent, TEntita *child, std::uint8_t type)
{
    TRelace *added = NewRelation(parent, child, type);
    MigrateKeys(parent, true, true);
    RememberSourceValues();
    return added;
}

TRelace *tprojekt::NewRelation(TEntita *parent, TEntita *child, std::uint8_t type)
{
    const tglobal &settings = Global();
    auto relation = relations.NewItem();
    relation->SetName("Relation" + std::to_string(relation->OID));
    // A missing end is stored as 0, which RebuildCaches turns into a null pointer unless an entity
    // has that number.
    relation->OidEntParent = parent ? parent->OID : 0;
    relation->OidEntChild = child ? child->OID : 0;
    relation->RelType = type;
    relation->RelRefParentUpdate = settings.parent_update;
    relation->RelRefParentDelete = settings.parent_delete;
    relation->RelRefChildUpdate = settings.child_update;
    relation->RelRefChildInsert = settings.child_insert;
    relation->ForeignKeyName = fkNameRule;
    // A second relation between the same tables would get the first one's key name.
    for (const TRelace *other : relations)
        if (other->OidEntParent == relation->OidEntParent && other->OidEntChild == relation->OidEntChild &&
            UpperCase(other->ForeignKeyName) == UpperCase(relation->ForeignKeyName) &&
            UpperCase(relation->ForeignKeyName).find("%RELNAME%") == std::string::npos &&
            !IsBlank(fkNameRule)) {
            // With the rule "FK_%CHILDTABLENAME%", a second relation between the same tables gets
            // "FK_%CHILDTABLENAME%_%RELNAME%", which its own name then tells apart. A pattern that
            // already holds %RELNAME%, in upper or lower case, needs no suffix.
            relation->ForeignKeyName += "_%RELNAME%";
            break;
        }
    // Added only after the comparison, so the relation is never compared with itself.
    TRelace *added = relations.Add(std::move(relation));
    changed = true;
    return added;
}

TRazitko_item *tprojekt::AddStampItem()
{
    TRazitko_item *item = stampItems.Add(stampItems.NewItem());
    // The submodel item also keeps the stamp item alive: CleanUpAfterLoad drops one that no
    // submodel item shows.
    AddSubmodelItem(*item);
    changed = true;
    return item;
}

TFreetext *tprojekt::AddFreeText()
{
    TFreetext *text = freeTexts.Add(freeTexts.NewItem());
    AddSubmodelItem(*text);
    changed = true;
    return text;
}

Tsubmod_item *tprojekt::AddSubmodelItem(const TBase &object)
{
    auto item = submodelItems.NewItem();
    item->Submodel = currentSubmodel;
    item->Member = object.OID;
    // Whatever is neither a stamp item nor a free text is recorded as an entity, so pass only
    // these three kinds of object.
    item->Kind = object.ClassId() == TRazitko_item::kClassId ? kItemStamp
                 : object.ClassId() == TFreetext::kClassId   ? kItemFreeText
                                                             : kItemEntity;
    changed = true;
    return submodelItems.Add(std::move(item));
}

namespace {

void copyViewSettings(const tprojekt &project, TSubmodel &submodel)
{
    submodel.Zoom = project.zoom;
    submodel.DisplayDepth = project.displayDepth;
    submodel.Colour = project.colour;
    submodel.FullRoleNames = project.fullRoleNames;
    submodel.Shadowed = project.shadowed;
    submodel.PhysicalView = project.physicalView;
}

} // namespace

// The submodel is not in the list yet: the caller owns it and has to add it to submodels.
std::unique_ptr<TSubmodel> tprojekt::NewSubmodel()
{
    auto submodel = submodels.NewItem();
    submodel->SetName("Submodel" + std::to_string(submodel->OID));
    copyViewSettings(*this, *submodel);
    changed = true;
    return submodel;
}

// Does nothing once there is a submodel, so it can be called repeatedly without adding a second
// default.
void tprojekt::EnsureDefaultSubmodel()
{
    if (submodels.Count() > 0)
        return;
    auto main = std::make_unique<TSubmodel>();
    main->SetName(kMainSubmodelName);
    copyViewSettings(*this, *main);
    submodels.Add(std::move(main));
    changed = true;
}

void tprojekt::DeleteEntity(std::int32_t oid)
{
    changed = true;
    // The children are noted while the relations still exist, each once and without the entity
    // itself, because their keys are migrated again at the end.
    std::vector<std::int32_t> children;
    for (const TRelace *relation : relations)
        if (relation->OidEntParent == oid && relation->OidEntChild != oid &&
            std::find(children.begin(), children.end(), relation->OidEntChild) == children.end())
            children.push_back(relation->OidEntChild);

    entities.DeleteWhere([oid](const TEntita *e) { return e->OID == oid; });

    // Index items know only their index's number, so the numbers are collected before the indexes
    // go.
    std::vector<std::int32_t> ownIndexes;
    for (const TIndex *index : indexes)
        if (index->oidEnt == oid)
            ownIndexes.push_back(index->OID);
    attributes.DeleteWhere([oid](const TAtribut *a) { return a->oidEnt == oid; });
    indexes.DeleteWhere([oid](const TIndex *i) { return i->oidEnt == oid; });
    indexItems.DeleteWhere([&](const TIndex_item *item) {
        return std::find(ownIndexes.begin(), ownIndexes.end(), item->oidInd) != ownIndexes.end();
    });

    DeleteEntityRelations(oid);
    // An inherited relation goes only when the deleted entity is on the side that its type names.
    inheritedRelations.DeleteWhere([oid](const TRelace *r) {
        return (r->RelType == kInheritParentSide && r->OidEntParent == oid) ||
               (r->RelType == kInheritChildSide && r->OidEntChild == oid);
    });

    // Attributes that other entities received from this one go too, along with their index items.
    // If entity 3 is deleted, attribute 12 of entity 5 with oidFKEnt 3 is removed, and so is each
    // index item whose oidAtr is 12.
    std::unordered_set<std::int32_t> migrated;
    for (const TAtribut *attribute : attributes)
        if (attribute->oidFKEnt == oid)
            migrated.insert(attribute->OID);
    indexItems.DeleteWhere([&](const TIndex_item *item) { return migrated.contains(item->oidAtr); });
    attributes.DeleteWhere([oid](const TAtribut *a) { return a->oidFKEnt == oid; });

    RemoveFromSubmodels(kItemEntity, oid);

    // The remaining children are looked up again by number, and their keys are rebuilt without the
    // deleted parent.
    for (std::int32_t child : children)
        if (TEntita *entity = entities.ByOID(child))
            MigrateKeys(entity, true, true);
    RememberSourceValues();
}

void tprojekt::DeleteRelation(std::int32_t oid)
{
    changed = true;
    const TRelace *relation = relations.ByOID(oid);
    if (!relation)
        return;
    // Both numbers are copied first, because the relation is gone after the Delete below.
    const std::int32_t parent = relation->OidEntParent;
    const std::int32_t child = relation->OidEntChild;
    relations.Delete(relations.IndexOfOID(oid));
    // Both ends are migrated, and an end that no longer exists is skipped.
    if (TEntita *entity = entities.ByOID(parent))
        MigrateKeys(entity, true, true);
    if (TEntita *entity = entities.ByOID(child))
        MigrateKeys(entity, true, true);
    RememberSourceValues();
}

void tprojekt::DeleteStampItem(std::int32_t oid)
{
    changed = true;
    stampItems.Delete(stampItems.IndexOfOID(oid));
    RemoveFromSubmodels(kItemStamp, oid);
}

void tprojekt::DeleteFreeText(std::int32_t oid)
{
    changed = true;
    freeTexts.Delete(freeTexts.IndexOfOID(oid));
    RemoveFromSubmodels(kItemFreeText, oid);
}

// Kind and number must both match, since numbers are given per list: a stamp item and an entity
// may both be 5.
void tprojekt::RemoveFromSubmodels(std::uint8_t kind, std::int32_t oid)
{
    submodelItems.DeleteWhere(
        [&](const Tsubmod_item *item) { return item->Kind == kind && item->Member == oid; });
}

// Switching on does nothing if the lock is already held or the model has no file name yet.
// fileLockFlag itself is not changed here.
void tprojekt::SetFileLock(bool on)
{
    if (!on)
        m_lock.Release();
    else if (!m_lock.held() && !fileName.empty())
        m_lock.Acquire(fileName);
}

} // namespace veltrix::core
