#pragma once

// A catalog statement whose whole result is read at opening, every value as text: what the
// native client layers hand their rows over as.

#include "reverse/rev_error.h"
#include "reverse/rvtools.h"

#include "core/text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::reverse {

class TRowsQuery : public TCatalogQuery
{
public:
    using Row = std::vector<std::optional<std::string>>;

    // Fills columns and rows; set by the data module before each opening.
    std::function<void(TRowsQuery &)> run;
    // Names the server in the missing-column error.
    std::string server;
    std::vector<std::string> columns;
    std::vector<Row> rows;

    void Open() override
    {
        rows.clear();
        columns.clear();
        m_row = 0;
        run(*this);
    }
    bool Eof() const override { return m_row >= rows.size(); }
    void Next() override { ++m_row; }
    void Close() override {}
    std::string AsString(const std::string &column) const override { return core::Trim(AsRawText(column)); }
    std::int64_t AsInteger(const std::string &column) const override
    {
        return core::ParseDecimal(AsString(column)).value_or(0);
    }
    std::string AsRawText(const std::string &column) const override
    {
        return rows.at(m_row).at(indexOf(column)).value_or(std::string());
    }

private:
    std::size_t indexOf(const std::string &column) const
    {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (core::EqualNoCase(columns[i], column))
                return i;
        throw ERevError(server + " - no column " + column + " in the result");
    }
    std::size_t m_row = 0;
};

} // namespace veltrix::reverse
