// Conversion of a model to another type set.
#include "core/projekt.h"

#include "core/text.h"

#include <optional>
#include <unordered_map>

namespace veltrix::core {

namespace {

// A value kept within min..max; a damaged range with min above max answers min or max, never
// anything outside both.
std::int32_t clampInto(std::int32_t value, std::int32_t min, std::int32_t max)
{
    // The order of the tests settles a reversed range: with min 10 and max 5, 7 gives 10 and 12
    // gives 5. std::clamp is undefined for such a range.
    return value < min ? min : value > max ? max : value;
}

// The first type whose conversion key equals key, both trimmed and without regard to case. A
// blank key is no identity and matches nothing.
const TTyp *typeWithKey(const TList_typ &types, std::string_view key)
{
    const std::string wanted = Trim(key);
    // Without this test a source type with a blank key would be paired with the first target type
    // whose key is blank too.
    if (wanted.empty())
        return nullptr;
    for (const TTyp *type : types)
        if (EqualNoCase(Trim(type->ConversionKey), wanted))
            return type;
    return nullptr;
}

// One entry of a type's alternatives: "KEY", "KEY,length" or "KEY,length,decimals".
struct Alternative
{
    std::string key;
    // Set from the number of comma-separated parts, not from whether a number could be read. It
    // tells fromAlternative where to stop.
    bool keyAlone = false;
    // Stays empty when the entry has no such part; the target type's default is then used.
    std::optional<std::int32_t> length;
    std::optional<std::int32_t> decimals;
};

// The parts are views into text, so text must outlive them. There is at least one part, even for
// empty text, which lets callers read parts[0] without a check. Empty parts are kept: "A,,5" gives
// "A", "" and "5".
std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Keeps the entries in their written order, which convertType treats as the order of preference.
// Blank entries are dropped, so " num,10,2 ; ;char" gives NUM with 10 and 2, then CHAR with its
// key alone.
std::vector<Alternative> alternativesOf(const TTyp &type)
{
    std::vector<Alternative> entries;
    for (std::string_view text : splitAt(type.Alternatives, ';')) {
        // The parts below are views into this string, so it has to be a named local that lives
        // until the entry is stored.
        const std::string entry = UpperCase(Trim(text));
        if (entry.empty())
            continue;
        const auto parts = splitAt(entry, ',');
        Alternative alternative;
        alternative.key = Trim(parts[0]);
        alternative.keyAlone = parts.size() == 1;
        if (parts.size() > 1)
            alternative.length = ParseDecimal(Trim(parts[1]));
        if (parts.size() > 2)
            alternative.decimals = ParseDecimal(Trim(parts[2]));
        entries.push_back(std::move(alternative));
    }
    return entries;
}

// A type, length and decimals in the target set, and how they were found.
struct Converted
{
    // Null when the target's default type is not in its own list; typeOID still carries the OID
    // then, so the two must be read separately.
    const TTyp *type = nullptr;
    std::int32_t typeOID = 0;
    std::int32_t length = 0;
    std::int32_t decimals = 0;
    // Appended as it stands to the report line, hence the leading space in the non-empty texts. It
    // points at string literals and owns nothing.
    const char *how = "";
};

// The stored numbers are carried over only if the source type really has a length or decimals;
// otherwise they mean nothing and the match's defaults apply. A length of 300 going to a type that
// allows 1 to 255 becomes 255.
Converted fromMatch(const TTyp &source, const TTyp &match, std::int32_t length, std::int32_t decimals)
{
    return {&match, match.OID,
            source.LengthExist ? clampInto(length, match.LengthMin, match.LengthMax) : match.LengthDefault,
            source.DecimalExist ? clampInto(decimals, match.DecimalMin, match.DecimalMax)
                                : match.DecimalDefault,
            ""};
}

// The numbers of the entries that carry key, each replacing the one before; an entry with the key
// alone gives none and ends the search.
Converted fromAlternative(const std::vector<Alternative> &entries, const std::string &key, const TTyp &type)
{
    std::optional<std::int32_t> length;
    std::optional<std::int32_t> decimals;
    for (const Alternative &entry : entries) {
        if (!EqualNoCase(entry.key, key))
            continue;
        // Both numbers are overwritten even when the entry lacks one. "NUM,12,2;NUM,8" therefore
        // ends with length 8 and the default decimals, and "NUM,12,2;NUM" ends with both defaults.
        // The object's own length and decimals play no part.
        length = entry.length;
        decimals = entry.decimals;
        if (entry.keyAlone)
            break;
    }
    return {&type, type.OID, length ? clampInto(*length, type.LengthMin, type.LengthMax) : type.LengthDefault,
            decimals ? clampInto(*decimals, type.DecimalMin, type.DecimalMax) : type.DecimalDefault,
            " (alternative)"};
}

// Tries three ways in order: a target type with the same conversion key, the source's alternatives
// as listed, then the target's default type. A null source, meaning an unknown type or no source
// list, goes straight to the default.
Converted convertType(const TTyp *source, const TTyp_sady &target, std::int32_t length, std::int32_t decimals)
{
    if (source) {
        if (const TTyp *match = typeWithKey(target.Types, source->ConversionKey))
            return fromMatch(*source, *match, length, decimals);
        const std::vector<Alternative> entries = alternativesOf(*source);
        // The first entry whose key exists in the target decides the type. The whole list is
        // passed on, because later entries with that key may still replace the numbers.
        for (const Alternative &entry : entries)
            if (const TTyp *type = typeWithKey(target.Types, entry.key))
                return fromAlternative(entries, entry.key, *type);
    }
    // The default may be missing from the list; its OID is then still returned, with length and
    // decimals 0.
    const TTyp *fallback = target.Types.ByOID(target.DefaultType);
    return {fallback, target.DefaultType, fallback ? fallback->LengthDefault : 0,
            fallback ? fallback->DecimalDefault : 0, " (default type)"};
}

// A type that cannot be found is still reported, by its OID, as in "type 7".
std::string typeText(const TTyp *type, std::int32_t oid, std::int32_t length, std::int32_t decimals)
{
    return type ? DisplayType(*type, length, decimals) : "type " + std::to_string(oid);
}

// Converts one typed object in place and reports it.
void convertTyped(const TList_typ *sourceTypes, const TTyp_sady &target, const std::string &name,
                  std::int32_t &typeOID, std::int32_t &length, std::int32_t &decimals, StringList &messages)
{
    const TTyp *source = sourceTypes ? sourceTypes->ByOID(typeOID) : nullptr;
    const Converted converted = convertType(source, target, length, decimals);
    // The line has to be built before the assignments below, since the parameters are references
    // and still hold the old type and numbers here.
    messages.push_back("  " + name + ": " + typeText(source, typeOID, length, decimals) + " -> " +
                       typeText(converted.type, converted.typeOID, converted.length, converted.decimals) +
                       converted.how);
    typeOID = converted.typeOID;
    length = converted.length;
    decimals = converted.decimals;
}

} // namespace

// Does the same conversion as convertTyped for a single attribute, but without a report line. With
// null sourceTypes the attribute gets the target's default type.
void FitAttributeType(TAtribut &attribute, const TList_typ *sourceTypes, const TTyp_sady &target)
{
    const TTyp *source = sourceTypes ? sourceTypes->ByOID(attribute.oidType) : nullptr;
    const Converted converted = convertType(source, target, attribute.AtrLength, attribute.AtrDecimal);
    attribute.oidType = converted.typeOID;
    attribute.AtrLength = converted.length;
    attribute.AtrDecimal = converted.decimals;
}

// Reads types and typeSet as the set being left and does not switch them to target, so it must run
// while they still refer to the old set. Anything already in messages is discarded.
void tprojekt::ConvertToTypeSet(const TTyp_sady &target, StringList &messages)
{
    messages.clear();
    messages.push_back("Dictionary items converted to " + target.Name + ":");
    for (TDict_item *item : dictionary)
        convertTyped(types, target, item->Name, item->OidType, item->DictLength, item->DictDecimal, messages);

    // Attributes tied to a dictionary item are passed over: their own type, length and decimals
    // are neither converted nor reported here.
    messages.push_back("Attributes converted to " + target.Name + ":");
    for (TAtribut *attribute : attributes)
        if (attribute->oidDict == 0)
            convertTyped(types, target, attribute->Name, attribute->oidType, attribute->AtrLength,
                         attribute->AtrDecimal, messages);

    messages.push_back("Names, defaults, checks and options adjusted to " + target.Name + ".");
    for (TEntita *entity : entities)
        entity->EntTableName = target.NormaliseTableName(entity->EntTableName);
    for (TDict_item *item : dictionary) {
        if (!target.Defaults)
            item->DictDefault.clear();
        if (!target.Checks)
            item->DictCheck.clear();
    }
    // Index items are named after their column and the scripts write that name, so they follow it.
    std::unordered_map<std::int32_t, std::pair<std::string, std::string>> renamed; // old, new by attribute
    for (TAtribut *attribute : attributes) {
        std::string normalised = target.NormaliseColumnName(attribute->AtrColName);
        // The old name is recorded before it is overwritten below, and only for columns that
        // really change, so the index items can be matched against it later.
        if (normalised != attribute->AtrColName)
            renamed[attribute->OID] = {attribute->AtrColName, normalised};
        attribute->AtrColName = std::move(normalised);
        // The order matters: a key column is first made not null, but a target without NotNull
        // clears the flag again, so the lack of support wins.
        if (attribute->AtrPK && target.KeyImpliesNotNull)
            attribute->AtrNotNull = true;
        if (!target.NotNull)
            attribute->AtrNotNull = false;
        if (!target.Defaults)
            attribute->AtrDefault.clear();
        if (!target.Checks)
            attribute->AtrCheck.clear();
    }
    for (TIndex *index : indexes) {
        index->SetName(target.NormaliseIndexName(index->Name));
        // Combining with the target's ability can only switch an option off; one that was off
        // stays off even if the target supports it.
        index->IndexDescend = index->IndexDescend && target.IndexDescending;
        index->CaseSensitive = index->CaseSensitive && target.IndexCaseSensitive;
        index->IndexUnique = index->IndexUnique && target.UniqueIndexes;
        index->IndexClustered = index->IndexClustered && target.ClusteredIndexes;
    }
    for (TIndex_item *item : indexItems) {
        item->IndItDescend = item->IndItDescend && target.IndexItemDescending;
        const auto column = renamed.find(item->oidAtr);
        // Only an item that still bears the old column name is renamed. If a column changes from
        // "Name" to "NAME", an item called "Name" follows, while one called "ByName" keeps its
        // name.
        if (column != renamed.end() && item->Name == column->second.first)
            item->SetName(column->second.second);
    }
    if (!target.ReferentialIntegrity)
        ClearReferentialActions();

    // Indexes survive only if both the old set and the target support them; having no old set
    // counts as no support.
    if (!(typeSet && typeSet->ColumnIndexes && target.ColumnIndexes)) {
        ClearIndexes();
        messages.push_back("Indexes removed: column indexes are not supported by both type sets.");
    }
}

void tprojekt::ClearUserTriggers()
{
    for (TEntita *entity : entities)
        entity->UserTriggers.clear();
    changed = true;
}

// Items are removed before the indexes they refer to through oidInd, so no item is left pointing
// at a missing index.
void tprojekt::ClearIndexes()
{
    indexItems.Clear();
    indexes.Clear();
    changed = true;
}

// The inner loop runs over the addresses of the six action fields, so each relation is changed in
// place.
void tprojekt::ClearReferentialActions()
{
    for (TRelace *relation : relations)
        for (std::uint8_t *action :
             {&relation->RelRefParentInsert, &relation->RelRefParentUpdate, &relation->RelRefParentDelete,
              &relation->RelRefChildInsert, &relation->RelRefChildUpdate, &relation->RelRefChildDelete})
            *action = kActionNone;
    changed = true;
}

} // namespace veltrix::core
