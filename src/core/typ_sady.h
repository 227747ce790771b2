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

// One target database platform: its limits and capabilities, name normalisation, types,
// templates, variables and the defaults of new models.
class TTyp_sady : public TBase
{
public:
    int ClassId() const override { return 0; } // stored raw only
    const char *ClassName() const override { return "TTyp_sady"; }

    std::int32_t TableNameLength = 0;
    std::int32_t ColumnNameLength = 0;
    std::int32_t IndexNameLength = 0;
    bool IndexDescending = false;
    bool IndexItemDescending = false;
    bool IndexCaseSensitive = false;
    bool ExpressionIndexes = false;
    bool IndexFilter = false;
    bool ColumnIndexes = false;
    bool UniqueIndexes = false;
    bool ClusteredIndexes = false;
    bool ModelWideIndexNames = false;
    bool ReservedFlag1 = false;
    bool ReservedFlag2 = false;
    bool Defaults = false;
    bool Checks = false;
    std::string ReplacementChar;
    std::string ForbiddenChars;
    std::int32_t DefaultType = 0;
    bool NotNull = false;
    bool UniqueColumns = false;
    bool KeyImpliesNotNull = false;
    bool ReferentialIntegrity = false;
    bool Triggers = false;
    std::string StringDelimiter;
    std::string ReservedText;
    std::string FkNameRule;
    std::array<bool, 10> DeclaredDefaults{};
    std::array<bool, 10> DeclaredChoices{};
    StringList Variables;
    TList_typ Types;
    TTemplatelist Templates;

    // Taken from the variables after reading.
    bool lDomains = false;
    bool lConstraintPK = false;
    bool lConstraintFK = false;
    bool lConstraintCheck = false;

    void Assign(const TBase &source) override;
    void SaveRaw(StreamWriter &stream) const override;
    void LoadRaw(StreamReader &stream) override;

    // Physical names by the set's rules: separators collapsed, trimmed and cut to length.
    std::string NormaliseTableName(std::string_view name) const;
    std::string NormaliseColumnName(std::string_view name) const;
    std::string NormaliseIndexName(std::string_view name) const;
    std::string NormaliseDomainName(std::string_view name) const;

    static std::span<const StoredField<TTyp_sady>> StoredFields();
};

class tlist_sady : public TTypedList<TTyp_sady>
{
public:
    const char *ClassName() const override { return "tlist_sady"; }
};

// The name normalisation: separators are the forbidden characters, the blank and the
// replacement; leading and trailing ones go, each inner run becomes one replacement character
// (or nothing when there is none), and the result keeps maxLength characters.
std::string NormaliseName(std::string_view name, std::string_view forbidden, std::string_view replacement,
                          std::size_t maxLength);

} // namespace veltrix::core
