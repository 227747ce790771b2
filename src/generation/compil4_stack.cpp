/*
 * Keeps typed values in a vector whose live part is marked by a count. Pushes go through pushSlot
 * and typed reads through at, which checks presence and kind before the count changes, so a failed
 * typed pop leaves the stack as it was.
 */
#include "generation/compil4_stack.h"

#include "generation/compil4_errors.h"

namespace veltrix::gen {

namespace {

// Room for the operands of a typical expression, so that the first evaluations do not regrow.
constexpr std::size_t kInitialSlots = 16;

ECalcError emptyStack()
{
    return ECalcError("Stack error: an operand or argument is missing");
}

const char *kindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Number:
        return "number";
    case ValueKind::String:
        return "string";
    case ValueKind::Boolean:
        return "boolean";
    }
    return "unknown";
}

} // namespace

tpromenna &TZasobnik::pushSlot(ValueKind kind)
{
    // A spare slot is reused when there is one. Growing the vector invalidates references obtained
    // from Top, Below or pushSlot.
    if (m_count == m_items.size()) {
        if (m_items.empty())
            m_items.reserve(kInitialSlots);
        m_items.emplace_back();
    }
    tpromenna &slot = m_items[m_count++];
    // A reused slot may still hold its old value, so the fields are reset here and not when
    // popping.
    slot.Kind = kind;
    slot.Number = 0;
    slot.Text.clear();
    slot.Flag = false;
    return slot;
}

tpromenna &TZasobnik::at(std::size_t fromTop, ValueKind expected)
{
    // Comes first because the unsigned index below would wrap. With two values, fromTop 0 reads
    // m_items[1], 1 reads m_items[0] and 2 throws.
    if (m_count <= fromTop)
        throw emptyStack();
    tpromenna &value = m_items[m_count - 1 - fromTop];
    if (value.Kind != expected)
        throw ECalcError(std::string("Type error: a ") + kindName(expected) + " was expected, not a " +
                         kindName(value.Kind));
    return value;
}

tpromenna &TZasobnik::Top(ValueKind expected)
{
    return at(0, expected);
}

tpromenna &TZasobnik::Below(ValueKind expected)
{
    return at(1, expected);
}

void TZasobnik::Drop()
{
    if (m_count == 0)
        throw emptyStack();
    --m_count;
}

void TZasobnik::PushNumber(double x)
{
    pushSlot(ValueKind::Number).Number = x;
}

void TZasobnik::PushString(std::string_view s)
{
    pushSlot(ValueKind::String).Text.assign(s);
}

void TZasobnik::PushBoolean(bool b)
{
    pushSlot(ValueKind::Boolean).Flag = b;
}

double TZasobnik::PopNumber()
{
    const double x = Top(ValueKind::Number).Number;
    --m_count;
    return x;
}

std::string TZasobnik::PopString()
{
    // The text is moved out; the slot's leftovers are cleared when pushSlot takes it again.
    std::string s = std::move(Top(ValueKind::String).Text);
    --m_count;
    return s;
}

bool TZasobnik::PopBoolean()
{
    const bool b = Top(ValueKind::Boolean).Flag;
    --m_count;
    return b;
}

void TZasobnik::PushValue(tpromenna value)
{
    tpromenna &slot = pushSlot(value.Kind);
    slot.Number = value.Number;
    // value is this function's own object, so swapping hands over its text without copying
    // characters.
    slot.Text.swap(value.Text);
    slot.Flag = value.Flag;
}

tpromenna TZasobnik::PopValue()
{
    if (m_count == 0)
        throw emptyStack();
    return std::move(m_items[--m_count]);
}

ValueKind TZasobnik::TopKind() const
{
    if (m_count == 0)
        throw emptyStack();
    return m_items[m_count - 1].Kind;
}

} // namespace veltrix::gen
