#include "engines/engine_text.h"

#include <sstream>

namespace veltrix::engines {

namespace {

std::vector<std::string> splitAt(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos;
         found = text.find(separator, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::vector<std::vector<std::string>> SplitRows(const std::string &text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            rows.push_back(splitAt(line, '\t'));
    return rows;
}

std::vector<std::string> SplitList(const std::string &text)
{
    return text.empty() ? std::vector<std::string>() : splitAt(text, ',');
}

long long FirstNumber(const std::vector<std::vector<std::string>> &rows, const std::string &query)
{
    if (rows.empty() || rows.front().empty())
        throw DatabaseError("no value from " + query);
    return std::stoll(rows.front().front());
}

std::string Quoted(const std::string &text, char quote)
{
    std::string quoted(1, quote);
    for (char c : text) {
        quoted += c;
        if (c == quote)
            quoted += c;
    }
    return quoted + quote;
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
