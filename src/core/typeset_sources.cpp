/*
 * Converts a list of type sets to text files held in memory, and reads such files back into a
 * list. TypeSetSources builds the text of the files set by set; ReadTypeSetSources fetches them
 * through a SourceReader, so one parser serves both memory and disk. Both directions share the key
 * and column tables, which keeps what is written and what is accepted in step. Reading goes from
 * lines to tokens to range-checked values, and malformed text ends in a SourceError that carries
 * the path and, where one applies, the line.
 */
#include "core/typeset_sources.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/text.h"
#include "core/typeset_source_text.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>

namespace veltrix::core {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSetsFile = "sets.txt";
constexpr std::string_view kSetFile = "typeset.txt";
constexpr std::string_view kTypesFile = "types.txt";
constexpr std::string_view kVariablesFile = "variables.txt";
constexpr std::string_view kTemplatesFile = "templates.txt";
constexpr std::string_view kTemplateFolder = "templates";
constexpr std::string_view kLinesForm = "lines";
constexpr std::string_view kQuotedForm = "quoted";

// The keys of typeset.txt for a set's stored fields, and the columns of types.txt after OID and
// name for a type's, both in record order.
constexpr std::string_view kSetFieldKeys[] = {"table-name-length",
                                              "column-name-length",
                                              "index-name-length",
                                              "index-descending",
                                              "index-item-descending",
                                              "index-case-sensitive",
                                              "expression-indexes",
                                              "index-filter",
                                              "column-indexes",
                                              "unique-indexes",
                                              "clustered-indexes",
                                              "model-wide-index-names",
                                              "reserved-flag-1",
                                              "reserved-flag-2",
                                              "defaults",
                                              "checks",
                                              "replacement-character",
                                              "forbidden-characters",
                                              "default-type",
                                              "not-null",
                                              "unique-columns",
                                              "key-implies-not-null",
                                              "referential-integrity",
                                              "triggers",
                                              "string-delimiter",
                                              "reserved-text",
                                              "foreign-key-name-rule"};
constexpr std::string_view kTypeColumns[] = {
    "physical-name", "length-exist", "decimal-exist",   "length-max",     "length-min",   "length-default",
    "decimal-max",   "decimal-min",  "decimal-default", "conversion-key", "alternatives", "fk-type",
    "fk-length",     "fk-decimals",  "reserved-1",      "reserved-2"};

// The stored fields of T with their names; the two tables must describe the same record.
template <class T> std::span<const StoredField<T>> namedFields(std::span<const std::string_view> names)
{
    const auto fields = T::StoredFields();
    // Only the counts are compared. A name moved to another position passes this test and labels
    // the wrong field, so a change to the stored fields needs the same change at the same place in
    // the name table. A mismatch is a programming error, hence logic_error and not SourceError.
    if (fields.size() != names.size())
        throw std::logic_error("the source names do not match the stored fields");
    return fields;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    // An empty folder gives the bare name, without a leading slash that would make the path
    // absolute.
    return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

// Where a value was read, for messages.
struct Place
{
    std::string path;
    // Zero means that the message concerns the file as a whole; real lines count from 1.
    std::size_t line = 0;
};

// Ends the reading of the sources with a message such as sales/types.txt:3: followed by what is
// wrong. Callers rely on it not returning and use the checked value right after it.
[[noreturn]] void fail(const Place &place, const std::string &what)
{
    throw SourceError(place.path + (place.line ? ":" + std::to_string(place.line) : std::string()) + ": " +
                      what);
}

// Folder and file names the sources may use: no separators, nothing hidden, nothing that could
// leave the sources folder.
bool isSafeName(std::string_view name)
{
    // Refusing a leading dot rules out "." and ".." as well as hidden names.
    if (name.empty() || name.size() > 100 || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

// A safe, lower-case name made from a set's or template's name, not yet among used.
std::string uniqueName(std::string_view from, std::string_view fallback, std::string_view suffix,
                       std::set<std::string> &used)
{
    // Runs of other characters become one dash, written only when a letter or digit follows, so no
    // dash comes from the start or end of the name: "My Set (v2)" gives my-set-v2. Lower case
    // keeps two names from differing by case alone, which some file systems treat as the same
    // file.
    std::string base;
    bool pendingDash = false;
    for (char c : from) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            pendingDash = !base.empty();
            continue;
        }
        if (pendingDash)
            base += '-';
        pendingDash = false;
        base += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    // Leaves room for a number and a suffix within the 100 characters that isSafeName accepts when
    // the name is read back.
    if (base.size() > 60)
        base.resize(60);
    if (base.empty())
        base = fallback;
    std::string name = base + std::string(suffix);
    // The first holder keeps the plain name and later ones count from 2: template.tpl,
    // template-2.tpl, template-3.tpl. The number goes before the suffix so that the extension
    // stays intact.
    for (int n = 2; used.count(name); ++n)
        name = base + "-" + std::to_string(n) + std::string(suffix);
    used.insert(name);
    return name;
}

// Adds the position that the tokenizer does not know, by turning its SourceSyntaxError into a
// SourceError for this place.
std::vector<SourceToken> tokensAt(const Place &place, std::string_view line)
{
    try {
        return TokenizeSourceLine(line);
    } catch (const SourceSyntaxError &error) {
        fail(place, error.what());
    }
}

// The lines of a file with their numbers, without blank lines and comments.
template <class Each> void forEachLine(const std::string &path, std::string_view text, Each each)
{
    const auto lines = SplitSourceLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The index runs over the raw lines, so skipped blank lines and comments still count and
        // messages show the number an editor shows.
        const Place place{path, i + 1};
        const std::vector<SourceToken> tokens = tokensAt(place, lines[i]);
        // Callbacks may therefore use the first token without a test for an empty list.
        if (!tokens.empty())
            each(place, tokens);
    }
}

// Reads a bare decimal token within min and max, both included. A quoted "5" is refused although
// its text is a number, which keeps numbers and texts apart in the sources. The bounds must lie
// within the 32-bit range, because the result is narrowed to it on return.
std::int32_t numberOf(const Place &place, const SourceToken &token, std::int64_t min, std::int64_t max,
                      std::string_view what)
{
    const auto value = token.quoted ? std::nullopt : ParseDecimal(token.text);
    if (!value || *value < min || *value > max)
        fail(place, std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not " + (token.quoted ? QuoteText(token.text) : token.text));
    return *value;
}

// Insists on the quotes, so a bare word where a text belongs is an error and not a guess. The
// reference points into the token and is valid as long as the token is.
const std::string &textOf(const Place &place, const SourceToken &token, std::string_view what)
{
    if (!token.quoted)
        fail(place, std::string(what) + " must be a text in double quotes, not " + token.text);
    return token.text;
}

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Picks the source form by the C++ type of the member that the field points to: strings are
// quoted, integers and bytes are written in decimal. The forms must stay those that readValue
// accepts. Another member type raises logic_error when it is written, not when the code is
// compiled.
template <class T> std::string valueText(const T &object, const StoredField<T> &field)
{
    return std::visit(
        [&](auto member) -> std::string {
            const auto &value = object.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                return QuoteText(value);
            else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::uint8_t>)
                return std::to_string(value);
            else
                throw std::logic_error("a field of this kind has no source form");
        },
        field.member);
}

// The counterpart of valueText: the member's type decides whether the token must be a quoted text
// or a bare number, and the field's kind then narrows what is allowed.
template <class T>
void readValue(T &object, const StoredField<T> &field, const Place &place, const SourceToken &token,
               std::string_view what)
{
    std::visit(
        [&](auto member) {
            auto &value = object.*member;
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>) {
                const std::string &text = textOf(place, token, what);
                // Short strings go through CutName before they are stored; other strings are taken
                // as they stand.
                value = field.kind == FieldKind::ShortString ? CutName(text) : text;
            } else if constexpr (std::is_same_v<V, std::int32_t>) {
                // A UInt16 field is kept in a 32-bit member, so its smaller range has to be
                // enforced here: 65535 is accepted, 65536 is refused with the line it stands on.
                value = field.kind == FieldKind::UInt16 ? numberOf(place, token, 0, 0xFFFF, what)
                                                        : numberOf(place, token, kInt32Min, kInt32Max, what);
            } else if constexpr (std::is_same_v<V, std::uint8_t>) {
                // The range check comes first, so the cast cannot drop bits.
                value = static_cast<std::uint8_t>(numberOf(place, token, 0, 0xFF, what));
            } else {
                throw std::logic_error("a field of this kind has no source form");
            }
        },
        field.member);
}

// --- typeset.txt -------------------------------------------------------------------------------

using Values = std::span<const SourceToken>;

// One key of typeset.txt: how its values are written and read.
struct SetKey
{
    std::string key;
    std::function<std::string(const TTyp_sady &)> write;
    std::function<void(TTyp_sady &, const Place &, Values)> read;
};

// Guards the access to the first value: a key with nothing after it would otherwise read past an
// empty span.
const SourceToken &single(const Place &place, Values values, const std::string &key)
{
    if (values.size() != 1)
        fail(place, "'" + key + "' takes one value, not " + std::to_string(values.size()));
    return values[0];
}

// Makes the key for a block of flag bytes, written as decimal numbers separated by blanks on one
// line. The member pointer lets one function serve both blocks, and the lambdas hold their own
// copies of it because they outlive this call.
SetKey blockKey(std::string key, DeclaredBlock TTyp_sady::*block)
{
    return {key,
            [block](const TTyp_sady &set) {
                StringList bytes;
                for (std::uint8_t flag : set.*block)
                    bytes.push_back(std::to_string(flag));
                return JoinLines(bytes, " ");
            },
            [key, block](TTyp_sady &set, const Place &place, Values values) {
                // The count must match exactly, so the loop below fills the whole block and leaves
                // no byte at an earlier value.
                if (values.size() != kDeclaredBlockSize)
                    fail(place, "'" + key + "' takes " + std::to_string(kDeclaredBlockSize) +
                                    " values, not " + std::to_string(values.size()));
                for (std::size_t i = 0; i < kDeclaredBlockSize; ++i)
                    (set.*block)[i] = static_cast<std::uint8_t>(numberOf(place, values[i], 0, 0xFF, key));
            }};
}

// The one table behind both directions of typeset.txt, built on the first call and kept from then
// on. Its order is the order in which lines are written; reading looks keys up by name, so the
// lines of a file may come in another order. A key added here is written at once and also becomes
// required, so sources without it no longer read.
const std::vector<SetKey> &setKeys()
{
    static const std::vector<SetKey> keys = [] {
        std::vector<SetKey> all;
        all.push_back({"oid", [](const TTyp_sady &set) { return std::to_string(set.OID); },
                       [](TTyp_sady &set, const Place &place, Values values) {
                           set.OID =
                               numberOf(place, single(place, values, "oid"), kInt32Min, kInt32Max, "oid");
                       }});
        all.push_back({"name", [](const TTyp_sady &set) { return QuoteText(set.Name); },
                       [](TTyp_sady &set, const Place &place, Values values) {
                           set.SetName(textOf(place, single(place, values, "name"), "name"));
                       }});
        const auto fields = namedFields<TTyp_sady>(kSetFieldKeys);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Copied, together with the key, because the lambdas live in the static table long
            // after the loop variables are gone.
            const StoredField<TTyp_sady> field = fields[i];
            const std::string key(kSetFieldKeys[i]);
            all.push_back({key, [field](const TTyp_sady &set) { return valueText(set, field); },
                           [field, key](TTyp_sady &set, const Place &place, Values values) {
                               readValue(set, field, place, single(place, values, key), key);
                           }});
        }
        all.push_back(blockKey("declared-defaults", &TTyp_sady::DeclaredDefaults));
        all.push_back(blockKey("declared-choices", &TTyp_sady::DeclaredChoices));
        return all;
    }();
    return keys;
}

std::string setText(const TTyp_sady &set)
{
    std::string text =
        "# Type set: identity, name lengths, capabilities, texts and the defaults of new models.\n";
    for (const SetKey &key : setKeys()) {
        std::string line = key.key;
        // Aligns the values at column 24 and keeps at least one blank after a longer key. "oid"
        // gets 21 blanks, while a key of 30 characters would still get one, without which key and
        // value would join into one word.
        line.resize(std::max<std::size_t>(line.size() + 1, 24), ' ');
        text += line + key.write(set) + "\n";
    }
    return text;
}

// Fills the set from its key lines and accepts no gaps: an unknown, repeated or missing key is an
// error. A value therefore never silently keeps the default of a new set. Fields are stored as
// their lines are read, so after a failure the set is partly filled.
void readSetText(const std::string &path, std::string_view text, TTyp_sady &set)
{
    std::set<std::string> seen;
    forEachLine(path, text, [&](const Place &place, const std::vector<SourceToken> &tokens) {
        const SourceToken &key = tokens.front();
        // A quoted key matches nothing, even if its text is a known key, and is reported as
        // unknown.
        const auto found = std::find_if(setKeys().begin(), setKeys().end(),
                                        [&](const SetKey &k) { return !key.quoted && k.key == key.text; });
        if (found == setKeys().end())
            fail(place, "unknown key " + (key.quoted ? QuoteText(key.text) : key.text));
        if (!seen.insert(found->key).second)
            fail(place, "'" + found->key + "' is given twice");
        // The key's reader gets the tokens after the key as a view into this line's tokens, valid
        // only during the call.
        found->read(set, place, Values(tokens).subspan(1));
    });
    // Can run only after the last line, when seen holds the keys given. The first missing key in
    // table order is reported, without a line number.
    for (const SetKey &key : setKeys())
        if (!seen.count(key.key))
            fail({path}, "'" + key.key + "' is missing");
}

// --- types.txt ---------------------------------------------------------------------------------

std::string typesText(const TList_typ &types)
{
    const auto fields = namedFields<TTyp>(kTypeColumns);
    StringList columns = {"oid", "name"};
    columns.insert(columns.end(), std::begin(kTypeColumns), std::end(kTypeColumns));
    // Both header lines start with #, so the column names help a reader of the file but are
    // skipped by forEachLine.
    std::string text = "# One type per line, values separated by tabs:\n# " + JoinLines(columns, "\t") + "\n";
    for (const TTyp *type : types) {
        // Quoting escapes a tab inside a name as \t, so a raw tab in the line is always a
        // separator.
        StringList values = {std::to_string(type->OID), QuoteText(type->Name)};
        for (const auto &field : fields)
            values.push_back(valueText(*type, field));
        text += JoinLines(values, "\t") + "\n";
    }
    return text;
}

// Reads types by position, not by column name, so the columns comment in the file has no effect on
// the result. The types are added in the order of the lines.
void readTypesText(const std::string &path, std::string_view text, TList_typ &types)
{
    const auto fields = namedFields<TTyp>(kTypeColumns);
    forEachLine(path, text, [&](const Place &place, const std::vector<SourceToken> &tokens) {
        // OID and name come before the named columns: with the 16 names of kTypeColumns a line
        // needs 18 tokens. The exact count also keeps the index i + 2 below within the tokens.
        if (tokens.size() != fields.size() + 2)
            fail(place, "a type takes " + std::to_string(fields.size() + 2) + " values, not " +
                            std::to_string(tokens.size()));
        auto type = std::make_unique<TTyp>();
        type->OID = numberOf(place, tokens[0], kInt32Min, kInt32Max, "oid");
        type->SetName(textOf(place, tokens[1], "name"));
        for (std::size_t i = 0; i < fields.size(); ++i)
            readValue(*type, fields[i], place, tokens[i + 2], kTypeColumns[i]);
        types.Add(std::move(type));
    });
}

// --- variables.txt -----------------------------------------------------------------------------

std::string variablesText(const StringList &variables)
{
    std::string text = "# Variable lines \"name kind value\" (kind S text, N number, B 1 or 0); a line that\n"
                       "# must keep blanks or odd characters is written as a quoted text.\n";
    for (const std::string &line : variables)
        text += (NeedsQuoting(line) ? QuoteText(line) : line) + "\n";
    return text;
}

// Does not use forEachLine, because a bare variable line is free text: splitting it into tokens
// would lose its spacing and refuse quotes inside words. Only a line that starts with a quote is
// tokenized, to undo its escapes.
StringList readVariablesText(const std::string &path, std::string_view text)
{
    StringList variables;
    const auto lines = SplitSourceLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        if (line.front() != '"') {
            variables.emplace_back(line);
            continue;
        }
        const Place place{path, i + 1};
        const std::vector<SourceToken> tokens = tokensAt(place, line);
        // Text after the closing quote would have no place in the variable line, so it is refused
        // and not dropped.
        if (tokens.size() != 1)
            fail(place, "a quoted variable line must be the only text on its line");
        variables.push_back(tokens.front().text);
    }
    return variables;
}

// --- templates.txt and the template files ------------------------------------------------------

bool holdsLineFeed(const StringList &lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string &line) { return line.find('\n') != std::string::npos; });
}

// Appends the index of a set's templates and then their files. The index gets its lines in the
// same loop that names the files, so the contents are held back in a list of their own until it is
// complete. File names need to be unique within one set only, since each set has its own folder.
void addTemplates(const std::string &folder, const TTemplatelist &templates, SourceFiles &files)
{
    std::string index = "# One template per line: oid, name, file under templates/ and its form (lines or\n"
                        "# quoted).\n";
    std::set<std::string> used;
    SourceFiles contents;
    for (const TTemplate *found : templates) {
        const std::string file = uniqueName(found->Name, "template", ".tpl", used);
        // A line feed is the one character the plain form cannot hold, because reading would split
        // the line there. One such line switches the whole template to quoted texts.
        const bool quoted = holdsLineFeed(found->Lines);
        index += std::to_string(found->OID) + "\t" + QuoteText(found->Name) + "\t" + QuoteText(file) + "\t" +
                 std::string(quoted ? kQuotedForm : kLinesForm) + "\n";
        std::string text;
        for (const std::string &line : found->Lines)
            text += (quoted ? QuoteText(line) : line) + "\n";
        contents.push_back({joinPath(joinPath(folder, kTemplateFolder), file), std::move(text)});
    }
    files.push_back({joinPath(folder, kTemplatesFile), std::move(index)});
    files.insert(files.end(), contents.begin(), contents.end());
}

// In the plain form nothing is skipped or interpreted: blank lines, a leading # and carriage
// returns belong to the template. A file with a single line feed is one empty line, while an empty
// file is no lines at all.
StringList readTemplateLines(const std::string &path, std::string_view text, bool quoted)
{
    StringList lines;
    const auto raw = SplitSourceLines(text);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!quoted) {
            lines.emplace_back(raw[i]);
            continue;
        }
        const Place linePlace{path, i + 1};
        const std::vector<SourceToken> tokens = tokensAt(linePlace, raw[i]);
        // Blank lines and comments give no token and fail here too; an empty template line has to
        // be written as "".
        if (tokens.size() != 1 || !tokens.front().quoted)
            fail(linePlace, "each line of a quoted template is one text in double quotes");
        lines.push_back(tokens.front().text);
    }
    return lines;
}

// For files a set cannot do without. An empty file is present and passes; the error is for a
// reader that answers none.
std::string required(const SourceReader &read, const std::string &path)
{
    auto text = read(path);
    if (!text)
        fail({path}, "the file is missing");
    return std::move(*text);
}

// Reads the index and, while still on each of its lines, the template file that line names. The
// temporary text from required lives until forEachLine returns, so the views into it stay valid
// throughout.
void readTemplates(const SourceReader &read, const std::string &folder, TTemplatelist &templates)
{
    const std::string path = joinPath(folder, kTemplatesFile);
    forEachLine(path, required(read, path), [&](const Place &place, const std::vector<SourceToken> &tokens) {
        if (tokens.size() != 4)
            fail(place,
                 "a template takes 4 values (oid, name, file, form), not " + std::to_string(tokens.size()));
        auto found = std::make_unique<TTemplate>();
        found->OID = numberOf(place, tokens[0], kInt32Min, kInt32Max, "oid");
        found->SetName(textOf(place, tokens[1], "name"));
        const std::string &file = textOf(place, tokens[2], "file");
        // Checked before the name becomes part of a path, so that path cannot point outside the
        // templates folder.
        if (!isSafeName(file))
            fail(place,
                 "the file name " + QuoteText(file) + " may hold only letters, digits, '.', '_' and '-'");
        const SourceToken &form = tokens[3];
        if (form.quoted || (form.text != kLinesForm && form.text != kQuotedForm))
            fail(place, "the form must be lines or quoted");
        const std::string filePath = joinPath(joinPath(folder, kTemplateFolder), file);
        const auto text = read(filePath);
        // Reported at the index line that names the file, because that is where a wrong name would
        // be corrected.
        if (!text)
            fail(place, "the template file " + filePath + " is missing");
        found->Lines = readTemplateLines(filePath, *text, form.text == kQuotedForm);
        templates.Add(std::move(found));
    });
}

// --- sets.txt ----------------------------------------------------------------------------------

std::vector<std::string> readSetFolders(const std::string &path, std::string_view text)
{
    std::vector<std::string> folders;
    forEachLine(path, text, [&](const Place &place, const std::vector<SourceToken> &tokens) {
        // The folder name may be bare or quoted, and the order of the lines becomes the order of
        // the sets.
        if (tokens.size() != 1 || !isSafeName(tokens.front().text))
            fail(place, "each line names one set folder (letters, digits, '.', '_' and '-')");
        folders.push_back(tokens.front().text);
    });
    return folders;
}

} // namespace

SourceFiles TypeSetSources(const tlist_sady &sets)
{
    SourceFiles files;
    std::string index = "# The type sets in the order of the definitions file, one folder each.\n";
    std::set<std::string> used;
    // Kept apart because sets.txt comes first in the result but is complete only after the last
    // set has been named.
    SourceFiles setFiles;
    for (const TTyp_sady *set : sets) {
        const std::string folder = uniqueName(set->Name, "typeset", "", used);
        index += folder + "\n";
        setFiles.push_back({joinPath(folder, kSetFile), setText(*set)});
        setFiles.push_back({joinPath(folder, kTypesFile), typesText(set->Types)});
        setFiles.push_back({joinPath(folder, kVariablesFile), variablesText(set->Variables)});
        addTemplates(folder, set->Templates, setFiles);
    }
    files.push_back({std::string(kSetsFile), std::move(index)});
    files.insert(files.end(), setFiles.begin(), setFiles.end());
    return files;
}

// Replaces the content of the list. Each set is read completely before it is added, so an error
// leaves the sets before the failing one in the list and nothing of that one.
void ReadTypeSetSources(const SourceReader &read, tlist_sady &sets)
{
    sets.Clear();
    std::vector<std::string> folders;
    // sets.txt wins when both files exist, as typeset.txt is tried only after it is found missing.
    // A sets.txt that names no folder is valid and gives an empty list.
    if (auto index = read(std::string(kSetsFile)))
        folders = readSetFolders(std::string(kSetsFile), *index);
    else if (read(std::string(kSetFile)))
        folders = {""};
    else
        fail({std::string(kSetsFile)}, "the file is missing (nor is there a " + std::string(kSetFile) + ")");

    for (const std::string &folder : folders) {
        auto set = std::make_unique<TTyp_sady>();
        const std::string setPath = joinPath(folder, kSetFile);
        readSetText(setPath, required(read, setPath), *set);
        const std::string typesPath = joinPath(folder, kTypesFile);
        readTypesText(typesPath, required(read, typesPath), set->Types);
        // Follows the reading because the OIDs are taken from the text; the same holds for the
        // templates and for the list of sets below.
        set->Types.RecalcLastOID();
        const std::string variablesPath = joinPath(folder, kVariablesFile);
        set->Variables = readVariablesText(variablesPath, required(read, variablesPath));
        readTemplates(read, folder, set->Templates);
        set->Templates.RecalcLastOID();
        sets.Add(std::move(set));
    }
    sets.RecalcLastOID();
}

SourceReader FilesReader(const SourceFiles &files)
{
    // Holds a reference, not a copy, so files must outlive the reader. The search is linear and
    // the first entry with the path wins.
    return [&files](const std::string &path) -> std::optional<std::string> {
        const auto found =
            std::find_if(files.begin(), files.end(), [&](const SourceFile &f) { return f.path == path; });
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->text);
    };
}

SourceReader FolderReader(const fs::path &folder)
{
    // The folder is copied, so this reader does not depend on the argument's lifetime.
    return [folder](const std::string &path) -> std::optional<std::string> {
        const fs::path file = folder / path;
        std::error_code ec;
        if (!fs::exists(file, ec))
            return std::nullopt;
        return ReadFileBytes(file);
    };
}

// Writes in list order and stops at the first failure, with the earlier files already in place.
// Files in the folder that are not in the list are left alone.
void WriteSourceFiles(const fs::path &folder, const SourceFiles &files)
{
    for (const SourceFile &file : files) {
        const fs::path path = folder / file.path;
        std::error_code ec;
        // A folder that exists already is no error, so files of one set can share it.
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            throw FileWriteError(path, "cannot make its folder: " + ec.message());
        WriteFileAtomically(path, file.text);
    }
}

} // namespace veltrix::core
