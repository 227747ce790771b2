#pragma once

// What every catalog reader shares: the owning string list of catalog records, the engine base
// with its progress event, and the data-module base through which an engine reads its catalog.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrix::core {
class tprojekt;
}

namespace veltrix::reverse {

// A string list that owns the object attached to each item: clearing frees every object and then
// empties the list.
template <class T> class TRVList
{
public:
    TRVList() = default;
    TRVList(const TRVList &) = delete;
    TRVList &operator=(const TRVList &) = delete;
    ~TRVList() { Clear(); }

    T *Add(std::string text, std::unique_ptr<T> object)
    {
        m_items.emplace_back(std::move(text), std::move(object));
        return m_items.back().second.get();
    }
    int Count() const { return static_cast<int>(m_items.size()); }
    const std::string &Strings(int index) const { return m_items.at(static_cast<std::size_t>(index)).first; }
    T *Objects(int index) const { return m_items.at(static_cast<std::size_t>(index)).second.get(); }
    void Clear()
    {
        for (auto &item : m_items)
            item.second.reset();
        m_items.clear();
    }

    struct iterator
    {
        typename std::vector<std::pair<std::string, std::unique_ptr<T>>>::const_iterator it;
        T &operator*() const { return *it->second; }
        iterator &operator++()
        {
            ++it;
            return *this;
        }
        bool operator==(const iterator &) const = default;
    };
    iterator begin() const { return {m_items.begin()}; }
    iterator end() const { return {m_items.end()}; }

private:
    std::vector<std::pair<std::string, std::unique_ptr<T>>> m_items;
};

class TRevEngine;
// (sender, text): one line of progress for the reader window's log.
using TProgressEvent = std::function<void(const TRevEngine &, const std::string &)>;

// An engine holds the catalog rows of one database platform and builds a model from them.
class TRevEngine
{
public:
    virtual ~TRevEngine() = default;

    TProgressEvent OnProgress;

    // Empties every catalog list.
    virtual void Clear() = 0;
    // The project being built; set before Run, not owned.
    void SetProject(core::tprojekt *project) { m_project = project; }
    core::tprojekt *Project() const { return m_project; }
    // Builds the model from the rows in memory; the database is not touched.
    virtual void Run() = 0;

protected:
    void Progress(const std::string &text) const;

    core::tprojekt *m_project = nullptr;
};

// One row of a catalog statement: column values by column name, as text (trimmed, NULL empty)
// or as integer (NULL 0).
class TCatalogQuery
{
public:
    virtual ~TCatalogQuery() = default;
    virtual void Open() = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    virtual void Close() = 0;
    virtual std::string AsString(const std::string &column) const = 0;
    virtual std::int64_t AsInteger(const std::string &column) const = 0;
    // The text as the server sent it, blanks kept: statement texts split over several rows.
    virtual std::string AsRawText(const std::string &column) const { return AsString(column); }
};

// Runs a statement for each row: opens, calls row() until the end of data, closes.
void ForEachRow(TCatalogQuery &query, const std::function<void(const TCatalogQuery &)> &row);

} // namespace veltrix::reverse
