#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrix::reverse {

// One result column of a statement with the value of the current row.
struct TMyField
{
    std::string name;
    std::uint16_t number = 0; // from 1
    std::int16_t sqlType = 0;
    std::string text;
    std::int32_t integer = 0;
};

// The result columns of a statement, in column order, each listed under its name.
class TListFields
{
public:
    void Add(TMyField field) { m_fields.push_back(std::move(field)); }
    void Clear() { m_fields.clear(); }
    int Count() const { return static_cast<int>(m_fields.size()); }
    const std::string &Strings(int index) const { return m_fields.at(index).name; }
    TMyField &Field(int index) { return m_fields.at(index); }
    const TMyField &Field(int index) const { return m_fields.at(index); }

    // The first field whose name, trimmed and upper-cased, equals the given one trimmed and
    // upper-cased; -1 when there is none.
    int IndexOf(const std::string &name) const;

private:
    std::vector<TMyField> m_fields;
};

} // namespace veltrix::reverse
