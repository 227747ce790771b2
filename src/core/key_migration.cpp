// Key migration: primary keys of parents copied into their children as foreign-key attributes,
// kept in step with their sources, and followed down identifying relations.
#include "core/projekt.h"

#include "core/reporting.h"
#include "core/text.h"

#include <unordered_map>
#include <unordered_set>

namespace veltrix::core {

// Lookups a migration needs many times, built once per call so that big models do not pay a
// linear search per attribute. Attributes deleted during a step are only marked, and leave the
// list in one pass when the step ends; lookups treat them as gone.
struct tprojekt::MigrationState
{
    explicit MigrationState(const tprojekt &owner) : project(owner)
    {
        for (TRelace *relation : owner.relations)
            relationByOID.emplace(relation->OID, relation);
        for (TAtribut *attribute : owner.attributes) {
            attributeByOID.emplace(attribute->OID, attribute);
            if (attribute->oidFKAtr != 0)
                migrated.emplace(key(attribute->oidFKAtr, attribute->oidFKRel), attribute);
        }
    }

    static std::uint64_t key(std::int32_t parentAttribute, std::int32_t relation)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parentAttribute)) << 32) |
               static_cast<std::uint32_t>(relation);
    }

    TRelace *Relation(std::int32_t oid) const
    {
        auto found = relationByOID.find(oid);
        return found == relationByOID.end() ? nullptr : found->second;
    }

    TAtribut *Attribute(std::int32_t oid) const
    {
        auto found = attributeByOID.find(oid);
        if (found == attributeByOID.end())
            return nullptr;
        if (!doomed.contains(found->second))
            return found->second;
        // A duplicate OID (only damaged files have them) may still name a live attribute.
        for (TAtribut *attribute : project.attributes)
            if (attribute->OID == oid && !doomed.contains(attribute))
                return attribute;
        return nullptr;
    }

    TAtribut *Migrated(std::int32_t parentAttribute, std::int32_t relation) const
    {
        auto found = migrated.find(key(parentAttribute, relation));
        if (found == migrated.end())
            return nullptr;
        if (!doomed.contains(found->second))
            return found->second;
        for (TAtribut *attribute : project.attributes)
            if (attribute->oidFKAtr == parentAttribute && attribute->oidFKRel == relation &&
                !doomed.contains(attribute))
                return attribute;
        return nullptr;
    }

    void Added(TAtribut *attribute)
    {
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

    const tprojekt &project;
    std::unordered_map<std::int32_t, TRelace *> relationByOID;
    std::unordered_map<std::int32_t, TAtribut *> attributeByOID;
    std::unordered_map<std::uint64_t, TAtribut *> migrated;
    std::unordered_set<const TAtribut *> doomed;
    std::vector<const TEntita *> path; // entities whose migration is under way
};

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
    if (rebuild)
        RebuildCaches();

    if (full) {
        entity.EntDependent = false;
        auto identifying = [&](const TRelace *r) { return r->OidEntChild == entity.OID && r->RelType == kIdentifying; };
        if (rebuild)
            entity.EntDependent = std::any_of(entity.childRelations.begin(), entity.childRelations.end(), identifying);
        else
            entity.EntDependent = std::any_of(relations.begin(), relations.end(), identifying);
    }

    // Keys that left the entity: their source is gone, no longer a key, or their relation is gone.
    for (auto it = entity.migratedFrom.rbegin(); it != entity.migratedFrom.rend(); ++it) {
        TAtribut *migratedAttribute = *it;
        const TAtribut *source = state.Attribute(migratedAttribute->oidFKAtr);
        if (!source || !source->AtrPK || !state.Relation(migratedAttribute->oidFKRel))
            state.doomed.insert(migratedAttribute);
    }
    state.Purge(*this);

    // Re-keying of every migrated attribute of the model by the type of its relation.
    bool stopped = false;
    for (int i = attributes.Count() - 1; i >= 0; --i) {
        TAtribut *attribute = attributes.Items(i);
        if (attribute->oidFKAtr == 0)
            continue;
        const TRelace *relation = state.Relation(attribute->oidFKRel);
        if (!relation) {
            ShowError("Key migration stopped: the relation " + std::to_string(attribute->oidFKRel) +
                      " of the migrated attribute '" + attribute->Name + "' does not exist.");
            stopped = true;
            break;
        }
        if (relation->RelType == kIdentifying)
            attribute->AtrPK = true;
        else if (relation->RelType == kNonIdentifying)
            attribute->AtrPK = false;
        else if (relation->RelType == kInformative)
            state.doomed.insert(attribute);
    }
    state.Purge(*this);
    if (stopped)
        return false;

    // Migration out of the entity, for every key attribute and every relation it is parent of.
    std::vector<TAtribut *> keys;
    for (TAtribut *attribute : attributes)
        if (attribute->oidEnt == entity.OID && attribute->AtrPK)
            keys.push_back(attribute);
    std::vector<TRelace *> outgoing;
    for (TRelace *relation : relations)
        if (relation->OidEntParent == entity.OID && relation->RelType < kInformative)
            outgoing.push_back(relation);
    for (const TAtribut *key : keys) {
        for (TRelace *relation : outgoing) {
            const bool identifying = relation->RelType == kIdentifying;
            if (TAtribut *existing = state.Migrated(key->OID, relation->OID)) {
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
            if (TEntita *child = entities.ByOID(relation->OidEntChild))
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
        TEntita *child = entities.ByOID(relation->OidEntChild);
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
    if (target.AtrColName.empty() || target.AtrColName == source.remembered.colName)
        target.AtrColName = source.AtrColName;

    const std::pair<std::string TAtribut::*, std::string TAtribut::Remembered::*> texts[] = {
        {&TAtribut::AtrDefault, &TAtribut::Remembered::defaultValue},
        {&TAtribut::AtrCheck, &TAtribut::Remembered::check},
        {&TAtribut::AtrConstraint, &TAtribut::Remembered::constraint},
        {&TAtribut::AtrDef, &TAtribut::Remembered::def},
        {&TAtribut::AtrDef2, &TAtribut::Remembered::def2},
        {&TAtribut::AtrDef3, &TAtribut::Remembered::def3},
    };
    for (const auto &[field, remembered] : texts) {
        const bool copy = synchronisationMode == 0 ||
                          (synchronisationMode == 1 && (isNew || target.*field == source.remembered.*remembered));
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
        target.remembered.colName = target.AtrColName;
    }
    if (nullFlag)
        target.AtrNotNull = source.AtrNotNull;
}

void tprojekt::RememberSourceValues()
{
    for (TAtribut *attribute : attributes) {
        auto &r = attribute->remembered;
        r.colName = attribute->AtrColName;
        r.defaultValue = attribute->AtrDefault;
        r.check = attribute->AtrCheck;
        r.constraint = attribute->AtrConstraint;
        r.def = attribute->AtrDef;
        r.def2 = attribute->AtrDef2;
        r.def3 = attribute->AtrDef3;
    }
}

} // namespace veltrix::core
