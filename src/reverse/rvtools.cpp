/*
 * Hands progress text to the listener, if one is set, and walks a catalog query row by row.
 */
#include "reverse/rvtools.h"

namespace veltrix::reverse {

void TRevEngine::Progress(const std::string &text) const
{
    if (OnProgress)
        OnProgress(*this, text);
}

void ForEachRow(TCatalogQuery &query, const std::function<void(const TCatalogQuery &)> &row)
{
    query.Open();
    // Closes the query even when row() throws.
    struct Closer
    {
        TCatalogQuery &query;
        ~Closer() { query.Close(); }
    } closer{query};
    for (; !query.Eof(); query.Next())
        row(query);
}

} // namespace veltrix::reverse
