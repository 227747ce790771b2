// Applies a generated script to a fresh database of an embedded engine and prints what the
// database's own catalog then holds: each table with its columns, keys, unique constraints and
// indexes, and the domains.
//   inspect_database sqlite|firebird SCRIPT
#include "engines/scratch_databases.h"

#include <iostream>

using namespace veltrix::engines;

namespace {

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
        std::unique_ptr<ScratchDatabase> database = NewScratchDatabase(argv[1]);
        if (!database) {
            std::cerr << "inspect_database: no engine named " << argv[1] << " (sqlite or firebird)\n";
            return 2;
        }
        database->RunScript(argv[2]);
        Catalog catalog = database->ReadCatalog();
        Normalize(catalog);
        std::cout << CatalogText(catalog) << Summary(catalog) << "\n";
    } catch (const std::exception &error) {
        std::cerr << "inspect_database: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
