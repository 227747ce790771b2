#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::gen {

// How a call is handled: arguments evaluated and the code executed by the evaluator, or the
// call's whole text handed unevaluated to the owner.
enum class FunKind : std::uint8_t
{
    BuiltIn = 0,
    Macro = 1
};

// Codes of the functions the evaluator executes itself. The owner's functions take codes from
// kFirstUserCode on.
enum FunctionCode : std::uint16_t
{
    kRound = 1,
    kTrunc,
    kRoundUp,
    kRnd,
    kRand,
    kMin,
    kMax,
    kSqr,
    kSqrt,
    kExp,
    kDph,
    kRdph,
    kDiv,
    kMod,
    kSin,
    kCos,
    kTan,
    kCotan,
    kArcSin,
    kArcCos,
    kArcTan,
    kArcCotan,
    kAbs,
    kInt,
    kFakt,
    kPi,
    kLn,
    kUpper = 100,
    kLower,
    kCopy,
    kDelete,
    kInsert,
    kLength,
    kPos,
    kIntToStr,
    kStrToInt,
    kShowMessage,
    kSp,
    kIf = 301,
    kTrue,
    kFalse,
    kFirstUserCode = 500
};

struct FunctionEntry
{
    std::string Name; // as registered, cut to kMaxNameLength
    std::uint16_t Code;
    std::int8_t ArgCount; // kept for the owner; calls are not checked against it
    FunKind Kind;
    std::string Key; // Name upper-cased, for lookup
};

// The registry of function names, in registration order. A list can extend a shared one whose
// entries count as registered before its own, so the built-ins are built once per process.
class seznam_funkci
{
public:
    static constexpr std::size_t kMaxNameLength = 15;

    seznam_funkci() = default;
    explicit seznam_funkci(const seznam_funkci *shared) : m_shared(shared) {}

    // A name longer than kMaxNameLength is cut; argCount must lie in 0..127.
    void Add(std::string_view name, std::uint16_t code, int argCount, FunKind kind);

    // The first entry in registration order whose name matches (case-insensitively, on the
    // first kMaxNameLength characters), looking among built-in entries before macro entries;
    // nullptr when none does.
    const FunctionEntry *Find(std::string_view name) const;

    // The functions every evaluator knows, registered once.
    static const seznam_funkci &BuiltIns();

private:
    const FunctionEntry *findKind(std::string_view key, FunKind kind) const;

    const seznam_funkci *m_shared = nullptr;
    std::vector<FunctionEntry> m_entries;
    std::vector<std::uint32_t> m_byKey; // indexes into m_entries sorted by Key, then registration
};

} // namespace veltrix::gen
