/*
 * Registers function and macro names and finds them without regard to ASCII case. The entries stay
 * in registration order in m_entries, while m_byKey holds their indexes sorted by upper-cased key,
 * which lets findKind use a binary search. A list may also point to a shared one that is searched
 * before its own entries; the common list is built once from the table here, and each TCalc puts
 * its own additions beside it.
 */
#include "generation/compil4_functions.h"

#include "generation/compil4_errors.h"

#include <algorithm>
#include <cctype>

namespace veltrix::gen {

namespace {

// Holds plain literal types so that the table can be constexpr; the entries with their strings are
// made from it in BuiltIns.
struct Registration
{
    const char *name;
    std::uint16_t code;
    int argCount;
    FunKind kind;
};

constexpr FunKind B = FunKind::BuiltIn;
constexpr FunKind M = FunKind::Macro;

// For the B rows the code selects the branch in TCalc::executeFunction, and the argument count
// must equal the number of values that branch takes off the stack, such as 3 for COPY.
constexpr Registration kBuiltIns[] = {
    {"ROUND", kRound, 2, B},
    {"TRUNC", kTrunc, 2, B},
    {"ROUNDUP", kRoundUp, 2, B},
    {"RND", kRnd, 0, B},
    {"RAND", kRand, 1, B},
    {"MIN", kMin, 2, B},
    {"MAX", kMax, 2, B},
    {"SQR", kSqr, 1, B},
    {"SQRT", kSqrt, 1, B},
    {"EXP", kExp, 1, B},
    {"DPH", kDph, 2, B},
    {"RDPH", kRdph, 2, B},
    {"DIV", kDiv, 2, B},
    {"MOD", kMod, 2, B},
    {"SIN", kSin, 1, B},
    {"COS", kCos, 1, B},
    {"TAN", kTan, 1, B},
    {"COTAN", kCotan, 1, B},
    {"ARCSIN", kArcSin, 1, B},
    {"ARCCOS", kArcCos, 1, B},
    {"ARCTAN", kArcTan, 1, B},
    {"ARCCOTAN", kArcCotan, 1, B},
    {"ABS", kAbs, 1, B},
    {"INT", kInt, 1, B},
    {"FAKT", kFakt, 1, B},
    {"PI", kPi, 0, B},
    {"LN", kLn, 1, B},
    {"UPPER", kUpper, 1, B},
    {"LOWER", kLower, 1, B},
    {"COPY", kCopy, 3, B},
    {"DELETE", kDelete, 3, B},
    {"INSERT", kInsert, 3, B},
    {"LENGTH", kLength, 1, B},
    {"POS", kPos, 2, B},
    {"INTTOSTR", kIntToStr, 1, B},
    {"STRTOINT", kStrToInt, 1, B},
    {"SHOWMESSAGE", kShowMessage, 1, B},
    {"SP", kSp, 1, B},
    {"IF", kIf, 3, B},
    {"TRUE", kTrue, 0, B},
    {"FALSE", kFalse, 0, B},
    // Macros: their meaning belongs to the owner.
    {"FORCOL", 400, 5, M},
    {"FORPKCOL", 401, 5, M},
    {"FORINDEX", 402, 5, M},
    {"FORINDEXCOL", 403, 5, M},
    {"FORTABLE", 404, 5, M},
    {"FORCHILD", 405, 5, M},
    {"FORPARENT", 406, 5, M},
    {"FORRELPK", 407, 5, M},
    {"FORPFKCOL", 408, 5, M},
    {"FORDICT", 409, 5, M},
    {"EVALCHECK2", 410, 1, M},
    {"SETFLAG", 411, 1, M},
    {"QUOTENAME", 412, 1, M},
    {"CATALOGNAME", 413, 1, M},
    {"SHORTNAME", 414, 2, M},
    {"TYPESETVAR", 415, 1, M},
    {"FORTABLEDROP", 416, 5, M},
    {"SQLTEXT", 417, 1, M},
    {"SQLMESSAGE", 418, 1, M},
    {"MACRO", 450, 1, M},
    {"MACRO2", 451, 1, M},
    {"TEMPLATE", 460, 1, M},
    {"TEMPLATE2", 470, 1, M},
    {"VARIABLE", 480, 1, M},
};

// Upper-cases the first kMaxNameLength characters of a name into buffer. Names of functions
// are plain ASCII identifiers, so ASCII casing is all the comparison needs.
std::string_view lookupKey(std::string_view name, char (&buffer)[seznam_funkci::kMaxNameLength])
{
    const std::size_t length = std::min(name.size(), seznam_funkci::kMaxNameLength);
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 can have.
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    // The view points into the caller's buffer and is valid only as long as that is.
    return {buffer, length};
}

} // namespace

void seznam_funkci::Add(std::string_view name, std::uint16_t code, int argCount, FunKind kind)
{
    // Names are cut to the length the lookup compares, so two names that differ only beyond it
    // share one key.
    const std::string_view cut = name.substr(0, kMaxNameLength);
    // The count is stored in a signed byte, which ends at 127.
    if (argCount < 0 || argCount > 127)
        throw ECalcError("Range error: function " + std::string(cut) + " is declared with " +
                         std::to_string(argCount) + " arguments, outside 0..127");
    char buffer[kMaxNameLength];
    FunctionEntry entry{std::string(cut), code, static_cast<std::int8_t>(argCount), kind,
                        std::string(lookupKey(cut, buffer))};
    // Equal keys keep registration order: the new entry goes after every entry with its key.
    const auto position = std::upper_bound(
        m_byKey.begin(), m_byKey.end(), entry.Key,
        [this](const std::string &key, std::uint32_t index) { return key < m_entries[index].Key; });
    // The size before push_back is the index the new entry is about to get: with three entries
    // present, 3 is inserted. The search has to come earlier, as it reads m_entries through every
    // index in m_byKey.
    m_byKey.insert(position, static_cast<std::uint32_t>(m_entries.size()));
    m_entries.push_back(std::move(entry));
}

const FunctionEntry *seznam_funkci::findKind(std::string_view key, FunKind kind) const
{
    // The shared list wins within one kind, so an added entry cannot replace a shared one of the
    // same name and kind.
    if (m_shared)
        if (const FunctionEntry *entry = m_shared->findKind(key, kind))
            return entry;
    auto it = std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                               [this](std::uint32_t index, std::string_view k) {
                                   return std::string_view(m_entries[index].Key) < k;
                               });
    // Entries of different kinds may share a key, so the whole run of equal keys is searched; the
    // earliest registered of the wanted kind is returned.
    for (; it != m_byKey.end() && m_entries[*it].Key == key; ++it)
        if (m_entries[*it].Kind == kind)
            return &m_entries[*it];
    return nullptr;
}

const FunctionEntry *seznam_funkci::Find(std::string_view name) const
{
    char buffer[kMaxNameLength];
    const std::string_view key = lookupKey(name, buffer);
    // The kind counts before the list: a BuiltIn entry added by an owner is found ahead of a
    // shared macro with the same name. The result is null when neither kind has the name.
    if (const FunctionEntry *entry = findKind(key, FunKind::BuiltIn))
        return entry;
    return findKind(key, FunKind::Macro);
}

const seznam_funkci &seznam_funkci::BuiltIns()
{
    // Built at the first call, once even with several threads, and kept until the program ends, so
    // the pointer each TCalc takes to it stays valid.
    static const seznam_funkci builtIns = [] {
        seznam_funkci list;
        for (const Registration &r : kBuiltIns)
            list.Add(r.name, r.code, r.argCount, r.kind);
        return list;
    }();
    return builtIns;
}

} // namespace veltrix::gen
