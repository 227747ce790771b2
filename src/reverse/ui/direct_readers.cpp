/*
 * Keeps the fixed table of direct readers, pairing each key with a function that makes a new
 * reader on demand.
 */
#include "reverse/ui/direct_readers.h"

#include "reverse/mysql_reader.h"
#include "reverse/postgres_reader.h"
#include "reverse/sqlite_reader.h"

namespace veltrix::reverse_ui {

const std::vector<DirectReaderEntry> &DirectReaders()
{
    // Built on the first call, so the returned reference stays valid for later callers.
    static const std::vector<DirectReaderEntry> readers = {
        {"sqlite", [] { return std::make_unique<reverse::TSqliteReader>(); }},
        {"mysql", [] { return std::make_unique<reverse::TMysqlReader>(); }},
        {"postgresql", [] { return std::make_unique<reverse::TPostgresReader>(); }},
    };
    return readers;
}

} // namespace veltrix::reverse_ui
