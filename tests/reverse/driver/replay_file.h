#pragma once

// The recordings the test drivers replay: blocks of a line ">>> statement", a line of
// tab-separated NAME:TYPE columns and tab-separated rows, "\N" for null and "\n" (backslash, n)
// for a line break, up to an empty line. The file is named by VELTRIX_ODBC_REPLAY.

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::test {

struct ReplayColumn
{
    std::string name;
    char type; // the letter after the colon, 'C' without one
};

struct ReplayResult
{
    std::vector<ReplayColumn> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// The recorded result of the statement; nothing when no recording holds it.
inline std::optional<ReplayResult> ReplayedResult(const std::string &sql)
{
    const char *file = std::getenv("VELTRIX_ODBC_REPLAY");
    if (!file)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const auto split = [](const std::string &line) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            parts.push_back(line.substr(start, tab - start));
        parts.push_back(line.substr(start));
        return parts;
    };
    for (std::string line; std::getline(in, line);) {
        if (line != ">>> " + sql)
            continue;
        ReplayResult result;
        std::getline(in, line);
        for (const std::string &column : split(line)) {
            const std::size_t colon = column.rfind(':');
            result.columns.push_back(
                {column.substr(0, colon),
                 colon == std::string::npos || colon + 1 == column.size() ? 'C' : column.back()});
        }
        while (std::getline(in, line) && !line.empty()) {
            std::vector<std::optional<std::string>> row;
            for (std::string value : split(line)) {
                for (std::size_t at = 0; (at = value.find("\\n", at)) != std::string::npos; ++at)
                    value.replace(at, 2, "\n");
                row.push_back(value == "\\N" ? std::nullopt : std::optional<std::string>(value));
            }
            row.resize(result.columns.size());
            result.rows.push_back(std::move(row));
        }
        return result;
    }
    return std::nullopt;
}

} // namespace veltrix::test
