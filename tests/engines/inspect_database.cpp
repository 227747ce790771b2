// Applies a generated script to a fresh database of an embedded engine and prints what the
// database's own catalog then holds: each table with its columns, keys, unique constraints and
// indexes, then the domains.
//   inspect_database sqlite|firebird SCRIPT
#include "engines/firebird_database.h"
#include "engines/sqlite_database.h"
#include "support/temp_dir.h"

#include <iostream>
#include <memory>

using namespace veltrix::engines;

namespace {

std::unique_ptr<ScratchDatabase> NewDatabase(const std::string &engine, const std::filesystem::path &folder)
{
    if (engine == "sqlite")
        return std::make_unique<SqliteDatabase>(folder);
    if (engine == "firebird")
        return std::make_unique<FirebirdDatabase>(folder, 3);
    return nullptr;
}

std::string Summary(const Catalog &catalog)
{
    std::size_t keys = 0, indexes = 0;
    for (const Table &table : catalog.tables) {
        keys += table.foreignKeys.size();
        indexes += table.indexes.size();
    }
    return std::to_string(catalog.tables.size()) + " tables, " + std::to_string(keys) + " foreign keys, " +
           std::to_string(indexes) + " indexes, " + std::to_string(catalog.domains.size()) + " domains";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: inspect_database sqlite|firebird SCRIPT\n";
        return 2;
    }
    try {
        const veltrix::test::TempDir folder;
        // Closed before its folder goes.
        std::unique_ptr<ScratchDatabase> database = NewDatabase(argv[1], folder.path());
        if (!database) {
            std::cerr << "inspect_database: no engine named " << argv[1] << " (sqlite or firebird)\n";
            return 2;
        }
        database->RunScript(std::filesystem::absolute(argv[2]));
        Catalog catalog = database->ReadCatalog();
        Normalize(catalog);
        std::cout << CatalogText(catalog) << Summary(catalog) << "\n";
    } catch (const std::exception &error) {
        std::cerr << "inspect_database: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
