#pragma once

// The engine of the readers that connect to their database directly: the rows read at log-in, and
// the model built from them by the common rules.

#include "reverse/rev_model.h"
#include "reverse/revdirect_records.h"
#include "reverse/rvtools.h"

#include <functional>

namespace veltrix::reverse {

struct TDirectOptions
{
    bool indexes = true;    // ch_indexy
    bool triggers = true;   // ch_triggry
    bool procedures = true; // ch_procedures
    bool views = true;      // ch_views
    bool perEntity = true;  // rgTriggers item 0: triggers go to their entity, else to the after-script
};

// Adds a record under its own name, taken before the record moves into the list.
template <class T> T *AddNamed(TRVList<T> &list, std::unique_ptr<T> record)
{
    std::string name = record->Name;
    return list.Add(std::move(name), std::move(record));
}

class TRevDirect : public TRevEngine
{
public:
    TRVList<TDirTable> Tables;
    TRVList<TDirColumn> Columns;
    TRVList<TDirKeyColumn> KeyColumns;
    TRVList<TDirForeignKey> ForeignKeys;
    TRVList<TDirIndex> Indexes;
    TRVList<TDirCheck> Checks;
    TRVList<TDirStatement> Statements;

    TDirectOptions Options;
    // The statement as the reader's scripts write it, with their terminator; afterScript tells
    // where it goes. Without it the text is taken as it is.
    std::function<std::string(const TDirStatement &, bool afterScript)> FormStatement;

    void Clear() override;
    void Run() override;

    // Progress for the loaders, which fill the lists.
    using TRevEngine::Progress;

private:
    void buildTable(TRevModel &model, TDirTable &table);
    void buildForeignKeys(TRevModel &model);
    void buildIndexes(TRevModel &model);
    void buildStatements(TRevModel &model);
    std::string form(const TDirStatement &statement, bool afterScript) const;
};

} // namespace veltrix::reverse
