/*
 * Copies, reads and writes the record of a target database, turns names into physical names by its
 * rules and checks names for forbidden characters. Assign, SaveRaw and LoadRaw each walk the
 * StoredFields table and then handle the option blocks, variables, types and templates by hand. A
 * new stored member outside the table therefore has to be added to all three, at the same place in
 * both stream methods. The Normalise methods change a name silently, while the Valid methods leave
 * it alone and tell the user what is wrong.
 */
#include "core/typ_sady.h"

#include "core/reporting.h"
#include "core/text.h"

namespace veltrix::core {

std::span<const StoredField<TTemplate>> TTemplate::StoredFields()
{
    static const StoredField<TTemplate> fields[] = {LinesField(0, &TTemplate::Lines)};
    return fields;
}

// The reserved entries keep the later fields at their positions in the record. The four switches
// such as lDomains are absent because they are derived from Variables and not stored.
std::span<const StoredField<TTyp_sady>> TTyp_sady::StoredFields()
{
    using S = TTyp_sady;
    // Raw record order up to the foreign-key name rule; the option blocks and lists follow.
    static const StoredField<S> fields[] = {
        WordField(0, &S::TableNameLength),
        WordField(0, &S::ColumnNameLength),
        WordField(0, &S::IndexNameLength),
        ByteField(0, &S::IndexDescending),
        ByteField(0, &S::IndexItemDescending),
        ByteField(0, &S::IndexCaseSensitive),
        ByteField(0, &S::ExpressionIndexes),
        ByteField(0, &S::IndexFilter),
        ByteField(0, &S::ColumnIndexes),
        ByteField(0, &S::UniqueIndexes),
        ByteField(0, &S::ClusteredIndexes),
        ByteField(0, &S::ModelWideIndexNames),
        ByteField(0, &S::ReservedFlag1),
        ByteField(0, &S::ReservedFlag2),
        ByteField(0, &S::Defaults),
        ByteField(0, &S::Checks),
        TextField(0, &S::ReplacementChar),
        TextField(0, &S::ForbiddenChars),
        WordField(0, &S::DefaultType),
        ByteField(0, &S::NotNull),
        ByteField(0, &S::UniqueColumns),
        ByteField(0, &S::KeyImpliesNotNull),
        ByteField(0, &S::ReferentialIntegrity),
        ByteField(0, &S::Triggers),
        TextField(0, &S::StringDelimiter),
        TextField(0, &S::ReservedText),
        TextField(0, &S::FkNameRule),
    };
    return fields;
}

void TTyp_sady::Assign(const TBase &source)
{
    TBase::Assign(source);
    // The cast is unchecked, so source must be a TTyp_sady. It must also be another object than
    // this one, because the Clear calls below would otherwise empty the lists about to be copied.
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
    // Copying does not repeat the step that derives these switches from Variables, so they are
    // carried over directly.
    lDomains = from.lDomains;
    lConstraintPK = from.lConstraintPK;
    lConstraintFK = from.lConstraintFK;
    lConstraintCheck = from.lConstraintCheck;
}

void TTyp_sady::SaveRaw(StreamWriter &stream) const
{
    // LoadRaw reads in exactly this order, and the two must change together.
    TBase::SaveRaw(stream);
    for (const auto &field : StoredFields())
        WriteField(stream, *this, field);
    // No count precedes the two blocks. Their 10 bytes each are part of the file layout, so
    // changing kDeclaredBlockSize makes existing files unreadable.
    for (std::uint8_t flag : DeclaredDefaults)
        stream.Byte(flag);
    for (std::uint8_t flag : DeclaredChoices)
        stream.Byte(flag);
    stream.Strings(Variables);
    Types.SaveRaw(stream);
    Templates.SaveRaw(stream);
}

void TTyp_sady::LoadRaw(StreamReader &stream)
{
    TBase::LoadRaw(stream);
    for (const auto &field : StoredFields())
        ReadField(stream, *this, field);
    for (std::uint8_t &flag : DeclaredDefaults)
        flag = stream.Byte();
    for (std::uint8_t &flag : DeclaredChoices)
        flag = stream.Byte();
    // The switches derived from the variables are not touched here and keep their former values
    // until they are set separately.
    Variables = stream.Strings();
    Types.LoadRaw(stream);
    Templates.LoadRaw(stream);
}

// With forbidden "-", replacement "_" and maxLength 8, the name " Order - Item_" first becomes
// "Order_Item" and is then cut to "Order_It". With an empty replacement it becomes "OrderItem" and
// then "OrderIte".
std::string NormaliseName(std::string_view name, std::string_view forbidden, std::string_view replacement,
                          std::size_t maxLength)
{
    // The null character stands for no replacement, and the tests below check for it before using
    // the value.
    const char replaceWith = replacement.empty() ? '\0' : replacement[0];
    auto isSeparator = [&](char c) {
        return c == ' ' || (replaceWith != '\0' && c == replaceWith) ||
               forbidden.find(c) != std::string_view::npos;
    };
    std::string result;
    bool pendingSeparator = false;
    for (char c : name) {
        if (isSeparator(c)) {
            // A separator is only remembered here and written when the next ordinary character
            // arrives. That merges a run into one and drops trailing separators; with result still
            // empty it is a leading one and is forgotten.
            pendingSeparator = !result.empty();
            continue;
        }
        if (pendingSeparator && replaceWith != '\0')
            result += replaceWith;
        pendingSeparator = false;
        result += c;
    }
    // The limit counts bytes, including the replacement characters already put in; a limit of 0
    // gives an empty name.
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

std::string TTyp_sady::NormaliseDomainName(std::string_view name) const
{
    // The record has no separate length for domain names, so they follow the column limit.
    return NormaliseColumnName(name);
}

namespace {

bool validName(std::string_view name, std::string_view forbidden, const char *kind)
{
    // Trimming first means that outer blanks are accepted even if the blank is a forbidden
    // character.
    const std::string trimmed = Trim(name);
    // Only the first offending character is reported. An empty name or an empty forbidden list
    // passes, and length is not checked here.
    const auto at = trimmed.find_first_of(forbidden);
    if (at == std::string::npos)
        return true;
    ShowError("The " + std::string(kind) + " name '" + trimmed + "' holds the character '" + trimmed[at] +
              "', which the target database does not allow in names.");
    return false;
}

} // namespace

bool TTyp_sady::ValidTableName(std::string_view name) const
{
    return validName(name, ForbiddenChars, "table");
}

bool TTyp_sady::ValidColumnName(std::string_view name) const
{
    return validName(name, ForbiddenChars, "column");
}

bool TTyp_sady::ValidIndexName(std::string_view name) const
{
    return validName(name, ForbiddenChars, "index");
}

const AutomationFace &TTyp_sady::Face() const
{
    using S = TTyp_sady;
    // The face is shared by all sets, so each handler works on the object passed to it. TypeIt
    // takes the item from its first argument.
    static const AutomationFace face(
        BaseFace(), {Getter<S>(8, "TypeCount", ValueType::Integer, [](S &set) { return set.Types.Count(); }),
                     {9,
                      "TypeIt",
                      MemberKind::Method,
                      ValueType::Object,
                      [](AutomationObject &self, Arguments args) {
                          return AutomationItem(static_cast<S &>(self).Types, Argument(args, 0), "type");
                      },
                      {}}});
    return face;
}

TTyp_sady *tlist_sady::TypeSetById(std::int32_t id) const
{
    TTyp_sady *set = ByOID(id);
    // The message does not stop the caller, who still has to test the result for null.
    if (!set)
        ShowError("The target database " + std::to_string(id) + " is not in the type-set definitions file.");
    return set;
}

} // namespace veltrix::core
