#include "core/typ_sady.h"

namespace veltrix::core {

std::span<const StoredField<TTemplate>> TTemplate::StoredFields()
{
    static const StoredField<TTemplate> fields[] = {LinesField(0, &TTemplate::Lines)};
    return fields;
}

std::span<const StoredField<TTyp_sady>> TTyp_sady::StoredFields()
{
    using S = TTyp_sady;
    // Raw record order up to the foreign-key name rule; the option blocks and lists follow.
    static const StoredField<S> fields[] = {
        WordField(0, &S::TableNameLength),     WordField(0, &S::ColumnNameLength),
        WordField(0, &S::IndexNameLength),     BoolField(0, &S::IndexDescending),
        BoolField(0, &S::IndexItemDescending), BoolField(0, &S::IndexCaseSensitive),
        BoolField(0, &S::ExpressionIndexes),   BoolField(0, &S::IndexFilter),
        BoolField(0, &S::ColumnIndexes),       BoolField(0, &S::UniqueIndexes),
        BoolField(0, &S::ClusteredIndexes),    BoolField(0, &S::ModelWideIndexNames),
        BoolField(0, &S::ReservedFlag1),       BoolField(0, &S::ReservedFlag2),
        BoolField(0, &S::Defaults),            BoolField(0, &S::Checks),
        TextField(0, &S::ReplacementChar),     TextField(0, &S::ForbiddenChars),
        WordField(0, &S::DefaultType),         BoolField(0, &S::NotNull),
        BoolField(0, &S::UniqueColumns),       BoolField(0, &S::KeyImpliesNotNull),
        BoolField(0, &S::ReferentialIntegrity), BoolField(0, &S::Triggers),
        TextField(0, &S::StringDelimiter),     TextField(0, &S::ReservedText),
        TextField(0, &S::FkNameRule),
    };
    return fields;
}

void TTyp_sady::Assign(const TBase &source)
{
    TBase::Assign(source);
    const auto &from = static_cast<const TTyp_sady &>(source);
    for (const auto &field : StoredFields())
        CopyField(*this, from, field);
    DeclaredDefaults = from.DeclaredDefaults;
    DeclaredChoices = from.DeclaredChoices;
    Variables = from.Variables;
    Types.Clear();
    Types.CopyFrom(from.Types);
    Templates.Clear();
    Templates.CopyFrom(from.Templates);
    lDomains = from.lDomains;
    lConstraintPK = from.lConstraintPK;
    lConstraintFK = from.lConstraintFK;
    lConstraintCheck = from.lConstraintCheck;
}

void TTyp_sady::SaveRaw(StreamWriter &stream) const
{
    TBase::SaveRaw(stream);
    for (const auto &field : StoredFields())
        WriteField(stream, *this, field);
    for (bool flag : DeclaredDefaults)
        stream.Boolean(flag);
    for (bool flag : DeclaredChoices)
        stream.Boolean(flag);
    stream.Strings(Variables);
    Types.SaveRaw(stream);
    Templates.SaveRaw(stream);
}

void TTyp_sady::LoadRaw(StreamReader &stream)
{
    TBase::LoadRaw(stream);
    for (const auto &field : StoredFields())
        ReadField(stream, *this, field);
    for (bool &flag : DeclaredDefaults)
        flag = stream.Boolean();
    for (bool &flag : DeclaredChoices)
        flag = stream.Boolean();
    Variables = stream.Strings();
    Types.LoadRaw(stream);
    Templates.LoadRaw(stream);
}

std::string NormaliseName(std::string_view name, std::string_view forbidden, std::string_view replacement,
                          std::size_t maxLength)
{
    const char replaceWith = replacement.empty() ? '\0' : replacement[0];
    auto isSeparator = [&](char c) {
        return c == ' ' || (replaceWith != '\0' && c == replaceWith) || forbidden.find(c) != std::string_view::npos;
    };
    std::string result;
    bool pendingSeparator = false;
    for (char c : name) {
        if (isSeparator(c)) {
            pendingSeparator = !result.empty();
            continue;
        }
        if (pendingSeparator && replaceWith != '\0')
            result += replaceWith;
        pendingSeparator = false;
        result += c;
    }
    if (result.size() > maxLength)
        result.resize(maxLength);
    return result;
}

std::string TTyp_sady::NormaliseTableName(std::string_view name) const
{
    return NormaliseName(name, ForbiddenChars, ReplacementChar, static_cast<std::size_t>(TableNameLength));
}

std::string TTyp_sady::NormaliseColumnName(std::string_view name) const
{
    return NormaliseName(name, ForbiddenChars, ReplacementChar, static_cast<std::size_t>(ColumnNameLength));
}

std::string TTyp_sady::NormaliseIndexName(std::string_view name) const
{
    return NormaliseName(name, ForbiddenChars, ReplacementChar, static_cast<std::size_t>(IndexNameLength));
}

std::string TTyp_sady::NormaliseDomainName(std::string_view name) const { return NormaliseColumnName(name); }

} // namespace veltrix::core
