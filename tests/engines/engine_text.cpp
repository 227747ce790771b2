#include "engines/engine_text.h"

#include <sstream>

namespace veltrix::engines {

std::vector<std::vector<std::string>> SplitRows(const std::string &text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::vector<std::string> SplitList(const std::string &text)
{
    std::vector<std::string> items;
    if (text.empty())
        return items;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    items.push_back(text.substr(start));
    return items;
}

IndexColumn IndexColumnFrom(const std::string &text)
{
    const std::string suffix = " DESC";
    if (text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        return {text.substr(0, text.size() - suffix.size()), true};
    return {text, false};
}

std::string RespelledType(const std::string &physicalType, const std::map<std::string, std::string> &spelling)
{
    const auto open = physicalType.find('(');
    const std::string name = physicalType.substr(0, open);
    const auto found = spelling.find(name);
    if (found == spelling.end())
        return physicalType;
    return found->second + (open == std::string::npos ? std::string() : physicalType.substr(open));
}

} // namespace veltrix::engines
