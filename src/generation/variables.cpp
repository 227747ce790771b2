/*
 * Keeps a list of named values and fills it from text lines holding a name, a kind and a value.
 * LoadVars splits each line and passes it to the setter of its kind; the setters go through
 * Obtain, which reuses the variable of that name or appends one. The kind is fixed when a variable
 * is appended, and GetBoolVar tests that kind, not which value was set last.
 */
#include "generation/variables.h"

#include "core/text.h"
#include "generation/compil4_errors.h"

namespace veltrix::gen {

namespace {

std::string nameKey(std::string_view name)
{
    return core::UpperCase(core::Trim(name));
}

// Blanks and control characters, so that a line that came with a carriage return still reads.
std::string_view trimmed(std::string_view text)
{
    // Without the cast, a byte such as 0xE1 would be negative where char is signed and would be
    // trimmed as a blank.
    const auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

TListVars::~TListVars()
{
    Clear();
}

void TListVars::Clear()
{
    for (TVariable *variable : m_items)
        delete variable;
    // Pointers answered by FindVar are dangling from here on; emptying the list keeps the
    // destructor's own Clear from deleting the variables twice.
    m_items.clear();
}

int TListVars::IndexOfVar(std::string_view name) const
{
    const std::string key = nameKey(name);
    for (int i = 0; i < Count(); ++i)
        if (nameKey(Get(i)->VarName) == key)
            return i;
    return -1;
}

TVariable *TListVars::FindVar(std::string_view name) const
{
    return Get(IndexOfVar(name));
}

TVariable &TListVars::Obtain(std::string_view name, std::uint8_t kind)
{
    if (TVariable *found = FindVar(name))
        return *found;
    auto variable = std::make_unique<TVariable>();
    variable->VarKind = kind;
    variable->VarName = std::string(name);
    // The list gets the pointer before the unique_ptr lets go, so an Add that throws frees the
    // variable instead of leaking it.
    Add(variable.get());
    return *variable.release();
}

void TListVars::SetIntVar(std::string_view name, std::int32_t value)
{
    Obtain(name, kVarInteger).IntValue = value;
}

void TListVars::SetStrVar(std::string_view name, std::string_view value)
{
    Obtain(name, kVarString).StrValue = std::string(value);
}

void TListVars::SetBoolVar(std::string_view name, bool value)
{
    Obtain(name, kVarBoolean).BoolValue = value;
}

bool TListVars::GetBoolVar(std::string_view name, bool fallback) const
{
    const TVariable *variable = FindVar(name);
    if (!variable)
        return fallback;
    if (variable->VarKind != kVarBoolean)
        throw ECalcError("The variable '" + variable->VarName + "' is not a boolean.");
    return variable->BoolValue;
}

void TListVars::LoadVars(const core::StringList &lines)
{
    for (const std::string &whole : lines) {
        const std::string_view line = trimmed(whole);
        const auto nameEnd = line.find(' ');
        if (nameEnd == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, nameEnd);
        const std::string_view rest = trimmed(line.substr(nameEnd + 1));
        const auto kindEnd = rest.find(' ');
        // A line with nothing after its kind ends here, as trimming took the last blank: "Title S
        // " is skipped and an earlier Title keeps its value.
        if (kindEnd == std::string_view::npos)
            continue;
        const std::string kind = core::UpperCase(rest.substr(0, kindEnd));
        const std::string_view value = trimmed(rest.substr(kindEnd + 1));
        if (kind == "S") {
            SetStrVar(name, value);
        } else if (kind == "N") {
            const auto number = core::ParseDecimal(value);
            if (!number)
                throw ECalcError("The variable line '" + whole + "' needs a whole number, not '" +
                                 std::string(value) + "'.");
            SetIntVar(name, *number);
        } else if (kind == "B") {
            if (value != "1" && value != "0")
                throw ECalcError("The variable line '" + whole + "' needs 1 or 0, not '" +
                                 std::string(value) + "'.");
            SetBoolVar(name, value == "1");
        }
    }
}

} // namespace veltrix::gen
