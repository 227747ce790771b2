/*
 * Turns the Paradox tables of the listed directories into entities with attributes, key flags and,
 * if asked for, secondary indexes. For each directory Run lists the table files, reads each
 * definition with ReadParadoxTable and builds the objects through a TRevModel. Attributes are made
 * first, because key fields and index fields are then looked up among them by name. An error ends
 * the run and leaves the entities made so far in the project.
 */
#include "reverse/revbde.h"

#include "core/projekt.h"
#include "core/text.h"
#include "reverse/paradox_table.h"
#include "reverse/rev_error.h"
#include "reverse/rev_model.h"

#include <filesystem>

namespace veltrix::reverse {

using namespace core;
namespace fs = std::filesystem;

namespace {

struct TypeOf
{
    std::int32_t id;
    // When set, Run takes the field's size as the length; otherwise the length is 0.
    bool sized;
    // The types that share id 10 are told apart by this number, for example 1 for Memo and 4 for
    // Ole.
    std::int32_t decimals;
};

TypeOf paradoxType(unsigned char type)
{
    // The byte comes straight from the table definition; a value outside the enumeration matches
    // no case and ends as type id 0.
    switch (static_cast<ParadoxType>(type)) {
    case ParadoxType::Alpha:
        return {1, true, 0};
    case ParadoxType::Short:
    case ParadoxType::Long:
        return {2, false, 0};
    case ParadoxType::Logical:
        return {11, false, 0};
    case ParadoxType::Number:
        return {4, false, 0};
    case ParadoxType::Currency:
        return {8, false, 0};
    case ParadoxType::Date:
        return {5, false, 0};
    case ParadoxType::Time:
        return {6, false, 0};
    case ParadoxType::Timestamp:
        return {7, false, 0};
    case ParadoxType::AutoInc:
        return {9, false, 0};
    case ParadoxType::Bcd:
    case ParadoxType::Bytes:
        return {10, true, 2};
    case ParadoxType::Blob:
    case ParadoxType::FmtMemo:
        return {10, true, 3};
    case ParadoxType::Memo:
        return {10, true, 1};
    case ParadoxType::Graphic:
        return {10, true, 5};
    case ParadoxType::Ole:
        return {10, true, 4};
    }
    return {0, false, 0};
}

// The "*.db" files of a directory in the order the file system lists them.
std::vector<fs::path> tableFiles(const fs::path &directory)
{
    // The error_code form does not throw filesystem_error, so the failure can be raised as an
    // ERevError naming the directory.
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec)
        throw ERevError("Directory " + directory.string() + " cannot be read: " + ec.message());
    std::vector<fs::path> files;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            throw ERevError("Directory " + directory.string() + " cannot be read: " + ec.message());
        const fs::path &path = it->path();
        // ORDERS.DB counts as well, but a directory whose name ends in .db does not.
        if (EqualNoCase(path.extension().string(), ".db") && !it->is_directory(ec))
            files.push_back(path);
    }
    return files;
}

} // namespace

void TRevBde::Run()
{
    if (!m_project)
        throw ERevError("no project to build the model into");
    TRevModel model(*m_project);
    // Seven entities to a row: the eighth table, n = 7, lands at x = 0 * 60 + 60 = 60 and y = 1 *
    // 50 + 50 = 100.
    const TGrid grid{7, 60, 50, 60, 50};
    // Counts on across directories, so the tables of the next one continue the grid and do not
    // cover the first.
    int n = 0;
    for (const std::string &line : Directories) {
        if (IsBlank(line))
            continue;
        // A line names the same directory with or without its final separator.
        const fs::path directory = fs::path(Trim(line)) / "";
        for (const fs::path &file : tableFiles(directory)) {
            const std::string name = file.filename().string();
            // tableFiles lets through only names ending in the three characters of ".db", so
            // orders.db becomes orders.
            const std::string tableName = name.substr(0, name.size() - 3);
            TEntita *entity = model.MakeEntity(tableName, n++, grid);
            if (Options.storagePaths)
                entity->Storage = {directory.string()};
            Progress("Entita " + entity->Name);
            const TParadoxTable table = ReadParadoxTable(file);
            for (const TParadoxField &field : table.fields) {
                TAtribut *attribute = model.MakeAttribute(*entity, field.name);
                attribute->AtrNotNull = field.required;
                const TypeOf type = paradoxType(field.type);
                attribute->oidType = type.id;
                attribute->AtrLength = type.sized ? field.size : 0;
                attribute->AtrDecimal = type.decimals;
            }
            // A key name that matches no attribute marks nothing.
            for (const std::string &key : table.primaryFields)
                for (TAtribut *attribute : model.AttributesOf(*entity))
                    if (attribute->Name == CutName(key))
                        attribute->AtrPK = true;
            // Goes on to the next file, so a step meant for every table has to stand above this
            // line.
            if (!Options.indexes)
                continue;
            for (const TParadoxIndex &definition : table.indexes) {
                // The primary key is already recorded in the AtrPK flags.
                if (definition.primary)
                    continue;
                TIndex *index = model.MakeIndex(*entity, definition.name);
                index->IndexUnique = definition.unique;
                index->IndexDescend = definition.descending;
                int position = 0;
                for (const std::string &fieldName : SplitAt(definition.fields, ';')) {
                    // Counts each listed name, found or not: for "A;X;B" with no attribute X, the
                    // items get positions 1 and 3.
                    ++position;
                    for (const TAtribut *attribute : model.AttributesOf(*entity))
                        if (EqualNoCase(attribute->Name, CutName(fieldName))) {
                            model.MakeIndexItem(*index, *attribute, position);
                            // Keeps a field to one index item even if two attributes match its
                            // name.
                            break;
                        }
                }
            }
        }
    }
    model.Finish();
}

} // namespace veltrix::reverse
