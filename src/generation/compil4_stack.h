#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::gen {

enum class ValueKind : std::uint8_t
{
    Number = 0,
    String = 1,
    Boolean = 2
};

// One stack value. Only the field of its kind is meaningful; the others are kept cleared.
struct tpromenna
{
    ValueKind Kind = ValueKind::Number;
    double Number = 0;
    std::string Text;
    bool Flag = false;
};

// The typed value stack expressions are evaluated on. Every pop checks the kind it expects.
// Popped slots keep their string buffers, so a stack that is reused stops allocating.
class TZasobnik
{
public:
    void PushNumber(double x);
    void PushString(std::string_view s);
    void PushBoolean(bool b);
    double PopNumber();
    std::string PopString();
    bool PopBoolean();
    // A value of any kind.
    void PushValue(tpromenna value);
    tpromenna PopValue();
    ValueKind TopKind() const;
    bool IsEmpty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    void Clear() { m_count = 0; }

    // In-place access for operators and functions that rewrite their operand: the top value,
    // checked to be there and of the expected kind.
    tpromenna &Top(ValueKind expected);
    // The value under the top one, checked the same way.
    tpromenna &Below(ValueKind expected);
    // Removes the top value, whatever its kind.
    void Drop();

private:
    tpromenna &pushSlot(ValueKind kind);
    tpromenna &at(std::size_t fromTop, ValueKind expected);

    std::vector<tpromenna> m_items; // m_items[0 .. m_count) are on the stack, the rest are spare
    std::size_t m_count = 0;
};

} // namespace veltrix::gen
