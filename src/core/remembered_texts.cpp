#include "core/remembered_texts.h"

namespace veltrix::core {

namespace {

// Lengths take seven bits a byte, the high bit saying that more follow.
void appendLength(std::string &packed, std::size_t length)
{
    while (length >= 0x80) {
        packed.push_back(static_cast<char>(0x80 | (length & 0x7F)));
        length >>= 7;
    }
    packed.push_back(static_cast<char>(length));
}

void pack(std::string &packed, const RememberedTexts::Values &values)
{
    std::size_t used = values.size();
    while (used > 0 && values[used - 1].empty())
        --used;
    packed.clear();
    for (std::size_t i = 0; i < used; ++i) {
        appendLength(packed, values[i].size());
        packed.append(values[i]);
    }
}

} // namespace

RememberedTexts::Values RememberedTexts::All() const
{
    Values values{};
    std::size_t at = 0;
    for (std::string_view &value : values) {
        if (at >= m_packed.size())
            break;
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(m_packed[at++]);
            length |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                break;
        }
        value = std::string_view(m_packed).substr(at, length);
        at += length;
    }
    return values;
}

std::string_view RememberedTexts::Get(Text which) const
{
    return All()[which];
}

void RememberedTexts::Set(Text which, std::string_view value)
{
    Values values = All();
    values[which] = value;
    SetAll(values);
}

void RememberedTexts::SetAll(const Values &values)
{
    // Packed beside the old string first: the views may point into it, and most of the time the
    // texts are those already remembered.
    static thread_local std::string scratch;
    pack(scratch, values);
    if (scratch != m_packed)
        m_packed = scratch;
}

} // namespace veltrix::core
