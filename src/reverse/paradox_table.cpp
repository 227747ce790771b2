/*
 * Builds a table description from a Paradox file and the files beside it. pxlib supplies the
 * fields and the primary key; the directory scan then adds single-field indexes and required flags
 * by file name. Composite indexes are only collected during the scan and read afterwards in number
 * order. The fields must be complete before the scan, since index numbers and check names are
 * matched against them. Failures surface as ERevError.
 */
#include "reverse/paradox_table.h"

#include "core/file_read.h"
#include "core/text.h"
#include "reverse/paradox_side_files.h"
#include "reverse/rev_error.h"

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <algorithm>

namespace veltrix::reverse {

namespace {

// Receives pxlib's messages through the user-data pointer. Warnings are skipped and a later error
// replaces an earlier one, so the string holds the latest.
void recordError(pxdoc_t *, int level, const char *message, void *data)
{
    if (level != PX_Warning && data)
        *static_cast<std::string *>(data) = message ? message : "";
}

// A document, closed only when it was opened.
struct Document
{
    pxdoc_t *doc = nullptr;
    bool open = false;
    ~Document()
    {
        // Closing comes before deleting, and a document whose open failed is only deleted.
        if (open)
            PX_close(doc);
        if (doc)
            PX_delete(doc);
    }
};

void boot()
{
    // A function-local static is initialised once, even with several threads, so pxlib is booted a
    // single time.
    static const bool booted = [] {
        PX_boot();
        return true;
    }();
    (void)booted;
}

// The field number of a secondary index file "NAME.Xnn" (nn hexadecimal), 0 for any other file.
int secondaryIndexField(const std::filesystem::path &candidate, const std::string &stem)
{
    const std::string name = candidate.filename().string();
    // The exact length makes the fixed positions in the suffix valid and keeps out tables whose
    // names merely begin alike.
    if (name.size() != stem.size() + 4 || !core::EqualNoCase(name.substr(0, stem.size()), stem))
        return 0;
    const std::string suffix = name.substr(stem.size());
    if (suffix[0] != '.' || (suffix[1] != 'X' && suffix[1] != 'x'))
        return 0;
    const int high = core::HexDigitValue(suffix[2]);
    const int low = core::HexDigitValue(suffix[3]);
    // "PART.X0A" gives field 10. "PART.XG1" gives 0 because G is no hexadecimal digit, which
    // leaves it to groupIndexNumber.
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

// The number n of a composite index file "NAME.XGn" (n hexadecimal), -1 for any other file.
int groupIndexNumber(const std::string &name, const std::string &stem)
{
    if (name.size() != stem.size() + 4 || !core::EqualNoCase(name.substr(0, stem.size()), stem) ||
        !core::EqualNoCase(name.substr(stem.size(), 3), ".XG"))
        return -1;
    // "PART.XG1" gives 1, and a last character that is no hexadecimal digit gives a negative
    // number, so the file is passed over.
    return core::HexDigitValue(name.back());
}

std::string sideFileBytes(const std::filesystem::path &file)
{
    try {
        return core::ReadFileBytes(file);
    } catch (const core::FileReadError &error) {
        // Rethrown as ERevError, so callers have one error type for unreadable and damaged files.
        throw ERevError(error.what());
    }
}

// Checks are matched to fields by exact name; one without a matching field is ignored. A flag once
// set stays set, whatever later checks say.
void readRequired(TParadoxTable &table, const std::filesystem::path &file)
{
    for (const TParadoxCheck &check : ParseParadoxValidity(sideFileBytes(file), file.string()))
        for (TParadoxField &field : table.fields)
            if (field.name == check.field)
                field.required = field.required || check.required;
}

// The file holds the index fields followed by the primary-key fields and a hint field.
TParadoxIndex readGroupIndex(const TParadoxTable &table, const std::filesystem::path &file,
                             const std::string &stem)
{
    std::vector<std::string> names = ParseParadoxGroupIndex(sideFileBytes(file), file.string());
    // A sole name is kept even if it is "Hint", so the index does not lose its only field.
    if (names.size() > 1 && core::EqualNoCase(names.back(), "Hint"))
        names.pop_back();
    const std::vector<std::string> &keys = table.primaryFields;
    // The key is cut only when other names remain. With the key Id, the names City, Id, Hint come
    // down to City.
    if (names.size() > keys.size() && std::equal(keys.begin(), keys.end(), names.end() - keys.size()))
        names.resize(names.size() - keys.size());
    std::string fields;
    for (const std::string &name : names)
        fields += (fields.empty() ? "" : ";") + name;
    const std::string extension = file.extension().string();
    // The extension without its dot makes the name, so PART.XG1 becomes "PART_XG1", with its
    // fields joined by semicolons.
    return {stem + "_" + extension.substr(1), fields, false, false, false};
}

} // namespace

TParadoxTable ReadParadoxTable(const std::filesystem::path &file)
{
    boot();
    // Declared before the document, so it is still alive if closing the document reports an error
    // into it.
    std::string error;
    Document document;
    document.doc = PX_new3(recordError, nullptr, nullptr, nullptr, &error);
    if (!document.doc)
        throw ERevError("Table " + file.string() + ": out of memory");
    if (PX_open_file(document.doc, file.c_str()) < 0)
        throw ERevError("Table " + file.string() + " cannot be read" + (error.empty() ? "" : ": " + error));
    // Set only after a successful open; from here on, every throw also closes the document.
    document.open = true;
    const pxhead_t *head = document.doc->px_head;
    if (!head || head->px_numfields < 0)
        throw ERevError("Table " + file.string() + " has a damaged header");

    TParadoxTable table;
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t *field = PX_get_field(document.doc, i);
        if (!field)
            throw ERevError("Table " + file.string() + ": field " + std::to_string(i + 1) +
                            " cannot be read");
        table.fields.push_back({field->px_fname ? field->px_fname : "",
                                static_cast<unsigned char>(field->px_ftype), field->px_flen, false});
    }
    // The key fields are the first fields of the record.
    const int keys = std::min(std::max(head->px_primarykeyfields, 0), head->px_numfields);
    for (int i = 0; i < keys; ++i)
        table.primaryFields.push_back(table.fields[static_cast<std::size_t>(i)].name);

    std::error_code ec;
    const std::string stem = file.stem().string();
    std::vector<std::pair<int, std::filesystem::path>> groups;
    // With the error code, a directory that cannot be opened yields no side files rather than an
    // exception.
    for (const auto &entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        const int field = secondaryIndexField(entry.path(), stem);
        // Field numbers count from 1; a number beyond the table's fields adds no index.
        if (field >= 1 && field <= static_cast<int>(table.fields.size())) {
            const std::string &fieldName = table.fields[static_cast<std::size_t>(field - 1)].name;
            // A single-field index takes its field's name as its own.
            table.indexes.push_back({fieldName, fieldName, false, false, false});
        } else if (const int group = groupIndexNumber(name, stem); group >= 0) {
            groups.emplace_back(group, entry.path());
        } else if (name.size() == stem.size() + 4 && core::EqualNoCase(name, stem + ".VAL")) {
            readRequired(table, entry.path());
        }
    }
    // Directory order is unspecified, so sorting by number gives the composite indexes a stable
    // order.
    std::sort(groups.begin(), groups.end());
    for (const auto &group : groups)
        table.indexes.push_back(readGroupIndex(table, group.second, stem));
    return table;
}

} // namespace veltrix::reverse
