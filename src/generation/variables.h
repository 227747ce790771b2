#pragma once

#include "core/lists.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::gen {

enum VarKind : std::uint8_t
{
    kVarInteger = 0,
    kVarString = 1,
    kVarBoolean = 2
};

// One named value of a type set: an integer, a string or a boolean. A variable keeps the kind it
// was made with; setting a value of another kind only changes that value.
class TVariable
{
public:
    std::uint8_t VarKind = kVarInteger;
    std::int32_t IntValue = 0;
    std::string StrValue;
    bool BoolValue = false;
    std::string VarName;
};

// The named values of a type set, parsed from its variable lines. Owns its variables. Names
// are matched trimmed and upper-cased, so "lDomains" and " LDOMAINS" are one name; the first
// match in list order is the one found.
class TListVars : public core::tnewlist<TVariable>
{
public:
    TListVars() = default;
    TListVars(const TListVars &) = delete;
    TListVars &operator=(const TListVars &) = delete;
    ~TListVars();

    void Clear();

    int IndexOfVar(std::string_view name) const;
    bool VarExists(std::string_view name) const { return IndexOfVar(name) >= 0; }
    TVariable *FindVar(std::string_view name) const;

    void SetIntVar(std::string_view name, std::int32_t value);
    void SetStrVar(std::string_view name, std::string_view value);
    void SetBoolVar(std::string_view name, bool value);
    // The boolean value, or fallback when there is no such variable. A variable of another kind
    // raises ECalcError naming it.
    bool GetBoolVar(std::string_view name, bool fallback) const;

    // Applies every line "name kind value" (kind S, N or B) with the setting operation of its kind;
    // lines of another shape are skipped. A bad integer or boolean value raises ECalcError naming
    // the line; the lines before it stay applied.
    void LoadVars(const core::StringList &lines);

private:
    // The variable of that name, appended with the kind when there is none.
    TVariable &Obtain(std::string_view name, std::uint8_t kind);
};

} // namespace veltrix::gen
