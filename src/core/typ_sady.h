#pragma once

#include "core/lists.h"
#include "core/typ.h"

#include <array>

namespace veltrix::core {

// A named script template of a type set.
class TTemplate : public TaggedObject<TTemplate>
{
public:
    int ClassId() const override { return 0; } // stored raw only
    const char *ClassName() const override { return "TTemplate"; }

    StringList Lines;

    static std::span<const StoredField<TTemplate>> StoredFields();
};

class TList_typ : public TTypedList<TTyp>
{
public:
    const char *ClassName() const override { return "TList_typ"; }
};

class TTemplatelist : public TTypedList<TTemplate>
{
public:
    const char *ClassName() const override { return "TTemplatelist"; }
};

constexpr std::size_t kDeclaredBlockSize = 10;
using DeclaredBlock = std::array<std::uint8_t, kDeclaredBlockSize>;

// One target database platform: its limits and capabilities, name normalisation, types,
// templates, variables and the defaults of new models. Flags keep the byte the definitions file
// holds (any non-zero byte means yes), so a file writes back exactly as it was read.
class TTyp_sady : public TBase
{
public:
    int ClassId() const override { return 0; } // stored raw only
    const char *ClassName() const override { return "TTyp_sady"; }

    std::int32_t TableNameLength = 0;
    std::int32_t ColumnNameLength = 0;
    std::int32_t IndexNameLength = 0;
    std::uint8_t IndexDescending = 0;
    std::uint8_t IndexItemDescending = 0;
    std::uint8_t IndexCaseSensitive = 0;
    std::uint8_t ExpressionIndexes = 0;
    std::uint8_t IndexFilter = 0;
    std::uint8_t ColumnIndexes = 0;
    std::uint8_t UniqueIndexes = 0;
    std::uint8_t ClusteredIndexes = 0;
    std::uint8_t ModelWideIndexNames = 0;
    std::uint8_t ReservedFlag1 = 0;
    std::uint8_t ReservedFlag2 = 0;
    std::uint8_t Defaults = 0;
    std::uint8_t Checks = 0;
    std::string ReplacementChar; // its first character is the one used
    std::string ForbiddenChars;
    std::int32_t DefaultType = 0;
    std::uint8_t NotNull = 0;
    std::uint8_t UniqueColumns = 0;
    std::uint8_t KeyImpliesNotNull = 0;
    std::uint8_t ReferentialIntegrity = 0;
    std::uint8_t Triggers = 0;
    std::string StringDelimiter;
    std::string ReservedText;
    std::string FkNameRule;
    // The ten declared/trigger generation options of new models, and whether each may be changed.
    DeclaredBlock DeclaredDefaults{};
    DeclaredBlock DeclaredChoices{};
    StringList Variables;
    TList_typ Types;
    TTemplatelist Templates;

    // Switches read from the variables once the set has been read.
    bool lDomains = false;
    bool lConstraintPK = false;
    bool lConstraintFK = false;
    bool lConstraintCheck = false;

    void Assign(const TBase &source) override;
    void SaveRaw(StreamWriter &stream) const override;
    void LoadRaw(StreamReader &stream) override;
    const AutomationFace &Face() const override;

    // Physical names by the set's rules: separators collapsed, trimmed and cut to length.
    std::string NormaliseTableName(std::string_view name) const;
    std::string NormaliseColumnName(std::string_view name) const;
    std::string NormaliseIndexName(std::string_view name) const;
    std::string NormaliseDomainName(std::string_view name) const;

    // False, after telling the user, when the trimmed name holds a forbidden character.
    bool ValidTableName(std::string_view name) const;
    bool ValidColumnName(std::string_view name) const;
    bool ValidIndexName(std::string_view name) const;

    static std::span<const StoredField<TTyp_sady>> StoredFields();
};

class tlist_sady : public TTypedList<TTyp_sady>
{
public:
    const char *ClassName() const override { return "tlist_sady"; }

    // The set with that OID; an unknown one is reported to the user and answers none.
    TTyp_sady *TypeSetById(std::int32_t id) const;
};

// The name normalisation: separators are the forbidden characters, the blank and the
// replacement; leading and trailing ones go, each inner run becomes one replacement character
// (or nothing when there is none), and the result keeps maxLength characters.
std::string NormaliseName(std::string_view name, std::string_view forbidden, std::string_view replacement,
                          std::size_t maxLength);

} // namespace veltrix::core
