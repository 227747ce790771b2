#pragma once

#include "core/file_lock.h"
#include "core/model_lists.h"
#include "core/typ_sady.h"

#include <array>

namespace veltrix::core {

// The options of the script-generation window stored with a model. The first ten say, per
// referential action, whether it is declared (true) or left to triggers.
enum GenOption {
    kParUpdRestrict, kParUpdCascade, kParUpdSetNull, kReserved1016,
    kParDelRestrict, kParDelCascade, kParDelSetNull, kReserved1020,
    kChildInsRestrict, kChildUpdRestrict,
    kDropTables, kTriggers, kIndexes, kTables, kRefInteg, kDropIndexes, kDropTriggers, kUserTriggers,
    kBeforeScript, kAfterScript, kPkConstraint, kFkConstraint, kDropDomains, kDomains, kDictAsDomain,
    kPrimaryKeys,
    kGenOptionCount
};
constexpr int kDeclaredOptionCount = 10;
// The project-section tag of each option.
constexpr std::array<std::uint16_t, kGenOptionCount> kGenOptionTags = {
    1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025,
    1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1036, 1037, 1038, 1052};

// What the generator and the reports need of an attribute's type and texts; for an attribute
// typed by a domain, everything but the constraint name comes from the domain.
struct PhysicalInfo
{
    std::string typeName;
    std::string physicalType;
    std::int32_t length = 0;
    std::int32_t decimals = 0;
    std::string defaultValue, check, constraint, def, def2;
};

// Gives an attribute the type of the target set that conversion would give it: the type with the
// same conversion key, else the first of its alternatives, else the target's default type.
void FitAttributeType(TAtribut &attribute, const TList_typ *sourceTypes, const TTyp_sady &target);

// Name patterns of constraints with their placeholders filled in, in this order: %tablename%,
// %colname% for checks; %parenttablename%, %childtablename%, %relname% for foreign keys.
std::string FillConstraintName(std::string_view pattern, std::string_view table, std::string_view column);
std::string FillForeignKeyName(std::string_view pattern, std::string_view parent, std::string_view child,
                               std::string_view relation);

// Saves and closes a model with the design window's own dialogs; the project calls it only for
// the automation methods Save and ModelClose.
class TProxyDesign
{
public:
    virtual ~TProxyDesign() = default;
    virtual void SaveModel() = 0;
    virtual void CloseModel() = 0;
};

// One open data model: the lists of model objects, the stamp, the model-wide display and
// generation settings, the chosen type set, the file name and the changed flag.
class tprojekt : public AutomationObject
{
public:
    tprojekt();
    ~tprojekt() override;
    tprojekt(const tprojekt &) = delete;
    tprojekt &operator=(const tprojekt &) = delete;

    // The model.
    TList_dict dictionary;
    TList_entity entities;
    TList_atrib attributes;
    TList_index indexes;
    TList_submodels submodels;
    Tlist_submod_items submodelItems;
    TList_indexitems indexItems;
    TList_relace relations;
    TList_relace_inherit inheritedRelations;
    TList_razitka stampItems;
    TList_freetexts freeTexts;
    TList_poznamky notes;
    TRazitko stamp;

    StringList beforeScript;
    StringList afterScript;
    TFont font;
    std::uint8_t zoom;
    std::int32_t colour;
    bool shadowed = false;
    std::uint8_t displayDepth;
    bool physicalView = false;
    bool fullRoleNames = false;
    std::uint8_t synchronisationMode;
    std::string tableNameRule;
    std::string columnNameRule;
    std::string domainNameRule;
    std::uint16_t typeSetId = 0;
    TTyp_sady *typeSet = nullptr;
    TList_typ *types = nullptr;
    std::int32_t currentSubmodel = 0;
    std::string fkNameRule;
    std::array<bool, kGenOptionCount> options{};
    std::string scriptFile;
    StringList errors;
    std::string fileName;
    bool changed = false;
    TProxyDesign *design = nullptr;

    // Lifecycle and whole-model operations.
    void DumpTo(StringList &lines) const;
    void CopyFrom(const tprojekt &source);
    void SelectTypeSet(std::uint16_t id);
    void TakeTypeSetDefaults();
    // A new empty model on a type set: its defaults, font Arial 8, the settings' colour.
    void InitNewModel(std::uint16_t id);
    void RecalcAllLastOIDs();
    void RebuildCaches();

    // Adding objects.
    TEntita *AddEntity();
    TRelace *AddRelation(TEntita *parent, TEntita *child, std::uint8_t type);
    TRazitko_item *AddStampItem();
    TFreetext *AddFreeText();
    Tsubmod_item *AddSubmodelItem(const TBase &object);
    std::unique_ptr<TSubmodel> NewSubmodel();
    void EnsureDefaultSubmodel();

    // Deleting objects.
    void DeleteEntity(std::int32_t oid);
    void DeleteRelation(std::int32_t oid);
    void DeleteStampItem(std::int32_t oid);
    void DeleteFreeText(std::int32_t oid);
    void RemoveFromSubmodels(std::uint8_t kind, std::int32_t oid);

    // Finding and counting.
    TSubmodel *CurrentSubmodel() const;
    int IndexOfMigrated(const TAtribut &parent, const TRelace &relation) const;
    int AttributeCount(std::int32_t entity) const;
    int PrimaryKeyCount(std::int32_t entity) const;
    int KeyAttributeCount(std::int32_t entity) const;
    bool HasPrimaryKey(std::int32_t entity) const;
    int RelationAttributeCount(std::int32_t relation) const;
    int LastIndexUsingDictItem(std::int32_t item) const;
    std::vector<std::unique_ptr<TAtribut>> CopyEntityAttributes(std::int32_t entity) const;
    std::vector<std::unique_ptr<TIndex>> CopyEntityIndexes(std::int32_t entity) const;
    int EntityIndexCount(std::int32_t entity) const;
    int IndexItemCount(std::int32_t index) const;
    void DeleteIndexItems(std::int32_t index);
    void DeleteIndexItemsOfAttribute(std::int32_t attribute);
    int ParentRelationCount(std::int32_t entity) const; // relations of type below 2 where it is parent
    int ChildRelationCount(std::int32_t entity) const;
    void DeleteEntityRelations(std::int32_t entity);
    Tsubmod_item *FindSubmodelItem(std::int32_t member, std::uint8_t kind) const;
    // Every entity item of the entity whose colour is `from` takes `to`.
    void RecolourMember(std::int32_t entity, std::int32_t from, std::int32_t to);
    std::vector<std::unique_ptr<TSubmodel>> CopyAllSubmodels() const;
    std::vector<std::unique_ptr<Tsubmod_item>> CopyAllSubmodelItems() const;
    std::string IndexItemNames(const TIndex &index) const;
    std::string PrimaryKeyNames(const TEntita &entity) const;
    std::string ParentKeyNames(const TRelace &relation) const;

    // Attribute types.
    const TTyp *TypeOf(std::int32_t type, std::int32_t dictItem) const;
    std::string TypeText(const TAtribut &attribute) const;
    PhysicalInfo PhysicalInfoOf(const TAtribut &attribute) const;

    // Dictionary operations.
    std::unique_ptr<TDict_item> NewDictItem();
    TDict_item *AddDictItem(const std::string &name, std::int32_t type, std::int32_t length, std::int32_t decimals);
    std::vector<std::unique_ptr<TDict_item>> CopyDictionary() const;

    // Naming rules.
    std::string TableNameFor(const TEntita &entity) const;
    std::string ColumnNameFor(const TAtribut &attribute) const;
    // The same rules on names typed in an editor, before any object holds them.
    std::string TableNameFor(std::string_view entityName) const;
    std::string ColumnNameFor(std::string_view attributeName, std::string_view tableName) const;
    std::string DomainNameFor(const TDict_item &item) const;

    // Conversion to another type set: types by their conversion keys and alternatives, names and
    // platform-dependent properties by the target's rules; the report goes to messages. The
    // project keeps its own type set until the caller selects the target.
    void ConvertToTypeSet(const TTyp_sady &target, StringList &messages);
    void ClearUserTriggers();
    void ClearIndexes();
    void ClearReferentialActions();

    // Bulk edits, each confirmed by the user object by object.
    void SetStorageForAll(const StringList &lines);
    void SetFkNameForAll(const std::string &rule);

    // Key migration.
    void MigrateKeys(TEntita *entity, bool rebuild, bool full);
    bool CreatesIdentifyingCycle(const TEntita *child, const TEntita *parent, const TRelace *relation) const;
    bool HasIdentifyingCycle() const;
    void RememberSourceValues();

    // The model file stays locked while the model is open, when the flag is set.
    bool fileLockFlag;
    void SetFileLock(bool on);
    bool FileLocked() const { return m_lock.held(); }

    const AutomationFace &Face() const override;

private:
    template <class List, class Change>
    void BulkEdit(const std::string &question, const std::string &itemQuestion, List &list, Change change);
    struct MigrationState;
    void SyncAttribute(const TAtribut &source, TAtribut &target, bool isNew, bool nullFlag) const;
    bool Migrate(TEntita &entity, bool rebuild, bool full, MigrationState &state);
    TEntita *childOf(const TRelace &relation, const MigrationState &state) const;

    FileLock m_lock;
};

} // namespace veltrix::core
