// Key migration: primary keys of parents copied into their children as foreign-key attributes,
// kept in step with their sources, and followed down identifying relations.
#include "core/projekt.h"

#include "core/reporting.h"
#include "core/text.h"

#include <unordered_map>
#include <unordered_set>

namespace veltrix::core {

// Lookups a migration needs many times. While the entity caches are valid (they were rebuilt
// when the migration began and are kept up to date since), an attribute's source is searched
// among its parent entity's own attributes and a migrated attribute among its child entity's,
// where the model's invariants place them. Otherwise hashed indexes of the whole attribute list
// are built on first use. Attributes deleted during a step are only marked, and leave the list
// in one pass when the step ends; lookups treat them as gone.
struct tprojekt::MigrationState
{
    explicit MigrationState(const tprojekt &owner) : project(owner)
    {
        relationByOID.reserve(static_cast<std::size_t>(owner.relations.Count()));
        for (TRelace *relation : owner.relations)
            relationByOID.emplace(relation->OID, relation);
    }

    TRelace *Relation(std::int32_t oid) const
    {
        auto found = relationByOID.find(oid);
        return found == relationByOID.end() ? nullptr : found->second;
    }

    // The source attribute of a migrated attribute of `parent`.
    TAtribut *Source(const TEntita &parent, std::int32_t oid)
    {
        if (cachesValid)
            return firstLive(parent.ownAttributes, [oid](const TAtribut *a) { return a->OID == oid; });
        BuildIndexes();
        return lookUp(attributeByOID, oid, [oid](const TAtribut *a) { return a->OID == oid; });
    }

    TAtribut *Migrated(const TAtribut &parentAttribute, const TRelace &relation)
    {
        auto matches = [&](const TAtribut *a) {
            return a->oidFKAtr == parentAttribute.OID && a->oidFKRel == relation.OID;
        };
        if (cachesValid)
            return relation.child ? firstLive(relation.child->ownAttributes, matches) : nullptr;
        BuildIndexes();
        return lookUp(migrated, key(parentAttribute.OID, relation.OID), matches);
    }

    void Added(TAtribut *attribute)
    {
        if (!indexed)
            return;
        attributeByOID.emplace(attribute->OID, attribute);
        migrated.emplace(key(attribute->oidFKAtr, attribute->oidFKRel), attribute);
    }

    // Deletes the marked attributes and the index items that use them, and forgets them.
    void Purge(tprojekt &owner)
    {
        if (doomed.empty())
            return;
        std::unordered_set<std::int32_t> oids;
        for (const TAtribut *attribute : doomed)
            oids.insert(attribute->OID);
        // Index items of a surviving attribute that shares a doomed OID stay with it.
        for (const TAtribut *attribute : owner.attributes)
            if (!doomed.contains(attribute))
                oids.erase(attribute->OID);
        owner.indexItems.DeleteWhere([&](const TIndex_item *item) { return oids.contains(item->oidAtr); });
        std::erase_if(attributeByOID, [&](const auto &entry) { return doomed.contains(entry.second); });
        std::erase_if(migrated, [&](const auto &entry) { return doomed.contains(entry.second); });
        for (TEntita *entity : owner.entities) {
            std::erase_if(entity->ownAttributes, [&](TAtribut *a) { return doomed.contains(a); });
            std::erase_if(entity->migratedFrom, [&](TAtribut *a) { return doomed.contains(a); });
        }
        owner.attributes.DeleteWhere([&](const TAtribut *a) { return doomed.contains(a); });
        doomed.clear();
    }

    std::unordered_set<const TAtribut *> doomed;
    std::vector<const TEntita *> path; // entities whose migration is under way
    bool cachesValid = false;
    // Re-keying has run once in this migration. Relations do not change while it runs and
    // attributes it creates are keyed by their relation's type, so running it again on the
    // way down would change nothing.
    bool rekeyed = false;

private:
    static std::uint64_t key(std::int32_t parentAttribute, std::int32_t relation)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parentAttribute)) << 32) |
               static_cast<std::uint32_t>(relation);
    }

    template <class Matches>
    TAtribut *firstLive(const std::vector<TAtribut *> &candidates, Matches matches) const
    {
        for (TAtribut *attribute : candidates)
            if (matches(attribute) && !doomed.contains(attribute))
                return attribute;
        return nullptr;
    }

    // The indexed attribute, or when it is marked for deletion the next live match in list
    // order (only damaged files hold duplicates).
    template <class Key, class Matches>
    TAtribut *lookUp(const std::unordered_map<Key, TAtribut *> &index, Key k, Matches matches) const
    {
        auto found = index.find(k);
        if (found == index.end())
            return nullptr;
        if (!doomed.contains(found->second))
            return found->second;
        for (TAtribut *attribute : project.attributes)
            if (matches(attribute) && !doomed.contains(attribute))
                return attribute;
        return nullptr;
    }

    void BuildIndexes()
    {
        if (indexed)
            return;
        indexed = true;
        attributeByOID.reserve(static_cast<std::size_t>(project.attributes.Count()));
        for (TAtribut *attribute : project.attributes) {
            if (doomed.contains(attribute))
                continue;
            attributeByOID.emplace(attribute->OID, attribute);
            if (attribute->oidFKAtr != 0)
                migrated.emplace(key(attribute->oidFKAtr, attribute->oidFKRel), attribute);
        }
    }

    const tprojekt &project;
    std::unordered_map<std::int32_t, TRelace *> relationByOID;
    bool indexed = false;
    std::unordered_map<std::int32_t, TAtribut *> attributeByOID;
    std::unordered_map<std::uint64_t, TAtribut *> migrated;
};

namespace {

// The six texts that synchronisation copies, each with the place of the value remembered for it.
const std::pair<std::string TAtribut::*, RememberedTexts::Text> kSynchronisedTexts[] = {
    {&TAtribut::AtrDefault, RememberedTexts::Default},
    {&TAtribut::AtrCheck, RememberedTexts::Check},
    {&TAtribut::AtrConstraint, RememberedTexts::Constraint},
    {&TAtribut::AtrDef, RememberedTexts::Def},
    {&TAtribut::AtrDef2, RememberedTexts::Def2},
    {&TAtribut::AtrDef3, RememberedTexts::Def3},
};

std::vector<TAtribut *> ownAttributesOf(const TList_atrib &attributes, const TEntita &entity)
{
    std::vector<TAtribut *> own;
    for (TAtribut *attribute : attributes)
        if (attribute->oidEnt == entity.OID)
            own.push_back(attribute);
    return own;
}

std::vector<TRelace *> parentRelationsOf(const TList_relace &relations, const TEntita &entity)
{
    std::vector<TRelace *> outgoing;
    for (TRelace *relation : relations)
        if (relation->OidEntParent == entity.OID)
            outgoing.push_back(relation);
    return outgoing;
}

} // namespace

TEntita *tprojekt::childOf(const TRelace &relation, const MigrationState &state) const
{
    return state.cachesValid ? relation.child : entities.ByOID(relation.OidEntChild);
}

void tprojekt::MigrateKeys(TEntita *entity, bool rebuild, bool full)
{
    if (!entity)
        return;
    MigrationState state(*this);
    Migrate(*entity, rebuild, full, state);
}

// Answers false when the migration had to stop.
bool tprojekt::Migrate(TEntita &entity, bool rebuild, bool full, MigrationState &state)
{
    if (rebuild) {
        RebuildCaches();
        state.cachesValid = true;
    }

    if (full) {
        entity.EntDependent = false;
        auto identifying = [&](const TRelace *r) {
            return r->OidEntChild == entity.OID && r->RelType == kIdentifying;
        };
        if (state.cachesValid)
            entity.EntDependent =
                std::any_of(entity.childRelations.begin(), entity.childRelations.end(), identifying);
        else
            entity.EntDependent = std::any_of(relations.begin(), relations.end(), identifying);
    }

    // Keys that left the entity: their source is gone, no longer a key, or their relation is gone.
    for (auto it = entity.migratedFrom.rbegin(); it != entity.migratedFrom.rend(); ++it) {
        TAtribut *migratedAttribute = *it;
        const TAtribut *source = state.Source(entity, migratedAttribute->oidFKAtr);
        if (!source || !source->AtrPK || !state.Relation(migratedAttribute->oidFKRel))
            state.doomed.insert(migratedAttribute);
    }
    state.Purge(*this);

    // Re-keying of every migrated attribute of the model by the type of its relation.
    if (!state.rekeyed) {
        for (int i = attributes.Count() - 1; i >= 0; --i) {
            TAtribut *attribute = attributes.Items(i);
            if (attribute->oidFKAtr == 0)
                continue;
            const TRelace *relation = state.Relation(attribute->oidFKRel);
            if (!relation) {
                ShowError("Key migration stopped: the relation " + std::to_string(attribute->oidFKRel) +
                          " of the migrated attribute '" + attribute->Name + "' does not exist.");
                state.Purge(*this);
                return false;
            }
            if (relation->RelType == kIdentifying)
                attribute->AtrPK = true;
            else if (relation->RelType == kNonIdentifying)
                attribute->AtrPK = false;
            else if (relation->RelType == kInformative)
                state.doomed.insert(attribute);
        }
        state.Purge(*this);
        state.rekeyed = true;
    }

    // Migration out of the entity, for every key attribute and every relation it is parent of.
    // The caches hold the same members in list order; without them the lists are scanned.
    std::vector<TAtribut *> keys;
    for (TAtribut *attribute : state.cachesValid ? entity.ownAttributes : ownAttributesOf(attributes, entity))
        if (attribute->AtrPK)
            keys.push_back(attribute);
    std::vector<TRelace *> outgoing;
    for (TRelace *relation :
         state.cachesValid ? entity.parentRelations : parentRelationsOf(relations, entity))
        if (relation->RelType < kInformative)
            outgoing.push_back(relation);
    for (const TAtribut *key : keys) {
        for (TRelace *relation : outgoing) {
            const bool identifying = relation->RelType == kIdentifying;
            if (TAtribut *existing = state.Migrated(*key, *relation)) {
                SyncAttribute(*key, *existing, false, identifying);
                continue;
            }
            auto created = attributes.NewItem();
            created->oidEnt = relation->OidEntChild;
            created->oidFKEnt = entity.OID;
            created->oidFKAtr = key->OID;
            created->oidFKRel = relation->OID;
            SyncAttribute(*key, *created, true, true);
            if (identifying)
                created->AtrPK = true;
            TAtribut *added = attributes.Add(std::move(created));
            state.Added(added);
            if (TEntita *child = childOf(*relation, state))
                child->ownAttributes.push_back(added);
            entity.migratedFrom.push_back(added);
        }
    }

    // Descent along identifying relations; an entity already being migrated is not entered
    // again, so that a cycle read from a file cannot make this endless.
    state.path.push_back(&entity);
    const std::vector<TRelace *> children = entity.parentRelations;
    for (const TRelace *relation : children) {
        if (relation->RelType != kIdentifying)
            continue;
        TEntita *child = childOf(*relation, state);
        if (!child || std::find(state.path.begin(), state.path.end(), child) != state.path.end())
            continue;
        ProcessPendingEvents();
        const bool completed = Migrate(*child, false, full, state);
        ProcessPendingEvents();
        if (!completed)
            break;
    }
    state.path.pop_back();
    return true;
}

void tprojekt::SyncAttribute(const TAtribut &source, TAtribut &target, bool isNew, bool nullFlag) const
{
    target.Name = CutName(source.EffectiveName());
    if (target.AtrColName.empty() || target.AtrColName == source.remembered.Get(RememberedTexts::ColName))
        target.AtrColName = source.AtrColName;

    for (const auto &[field, remembered] : kSynchronisedTexts) {
        const bool copy =
            synchronisationMode == 0 ||
            (synchronisationMode == 1 && (isNew || target.*field == source.remembered.Get(remembered)));
        if (copy)
            target.*field = source.*field;
    }

    target.oidType = source.oidType;
    target.oidDict = source.oidDict;
    target.AtrLength = source.AtrLength;
    target.AtrDecimal = source.AtrDecimal;

    const TTyp *sourceType = (types && target.oidType > 0) ? types->ByOID(target.oidType) : nullptr;
    const TTyp *fkType = (sourceType && sourceType->FkType != 0) ? types->ByOID(sourceType->FkType) : nullptr;
    if (fkType) {
        target.oidType = fkType->OID;
        if (fkType->LengthExist)
            target.AtrLength = sourceType->FkLength;
        if (fkType->DecimalExist)
            target.AtrDecimal = sourceType->FkDecimal;
        target.AtrLength = std::max(std::min(target.AtrLength, fkType->LengthMax), fkType->LengthMin);
        target.AtrDecimal = std::max(std::min(target.AtrDecimal, fkType->DecimalMax), fkType->DecimalMin);
    }

    if (IsBlank(target.AtrColName)) {
        target.AtrColName = CutName(ReplaceBlankRuns(target.EffectiveName(), '_'));
        target.remembered.Set(RememberedTexts::ColName, target.AtrColName);
    }
    if (nullFlag)
        target.AtrNotNull = source.AtrNotNull;
}

void tprojekt::RememberSourceValues()
{
    for (TAtribut *attribute : attributes)
        attribute->remembered.SetAll({attribute->AtrColName, attribute->AtrDefault, attribute->AtrCheck,
                                      attribute->AtrConstraint, attribute->AtrDef, attribute->AtrDef2,
                                      attribute->AtrDef3});
}

} // namespace veltrix::core
