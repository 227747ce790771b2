// The built-in functions. Arguments are taken off the stack last first; each must be of the
// kind the function expects, or the stack's type error ends the evaluation.
#include "core/ansi_case.h"
#include "generation/compil4.h"
#include "generation/compil4_numbers.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace veltrix::gen {

namespace {

enum class Rounding
{
    NearestEven,
    TowardZero,
    AwayFromZero
};

// x at a given number of decimal places (negative for tens, hundreds ...). Scaling by the exact
// power of ten, rather than by its inexact reciprocal, keeps values such as 3.1 whole at one
// decimal place. A value too large for its scaled form has no digits there left to round.
double roundToDecimals(double x, double decimals, Rounding rounding, const char *name)
{
    const std::int64_t places = TruncatedInRange(decimals, -255, 255, name);
    const double scale = std::pow(10.0, static_cast<double>(places < 0 ? -places : places));
    double q = places >= 0 ? x * scale : x / scale;
    if (!std::isfinite(q))
        return x;
    switch (rounding) {
    case Rounding::NearestEven:
        q = std::nearbyint(q);
        break;
    case Rounding::TowardZero:
        q = std::trunc(q);
        break;
    case Rounding::AwayFromZero:
        // Positive and negative values alike move away from zero, to the next whole number.
        if (q != std::trunc(q))
            q = std::trunc(q) + (q > 0 ? 1 : -1);
        break;
    }
    return places >= 0 ? q / scale : q * scale;
}

// A split-mix generator per thread, seeded from the clock at its first use.
std::uint64_t nextRandom()
{
    thread_local std::uint64_t state =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t factorial(double x)
{
    const std::int64_t n = TruncatedInRange(x, 0, 65535, "FAKT");
    std::int64_t product = 1;
    for (std::int64_t i = 2; i <= n; ++i) {
        product *= i;
        if (product > std::numeric_limits<std::int32_t>::max())
            throw ECalcError("Integer overflow in FAKT(" + std::to_string(n) + ")");
    }
    return product;
}

// Optional leading blanks and sign, then decimal digits to the end, within 64 bits.
std::int64_t parseDecimalInteger(const std::string &text)
{
    std::size_t i = std::min(text.find_first_not_of(' '), text.size());
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    constexpr std::uint64_t kLimit = 9223372036854775808ULL; // 2^63
    std::uint64_t magnitude = 0;
    const char *last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + i, last, magnitude);
    if (error != std::errc() || end != last || magnitude > kLimit - (negative ? 0 : 1))
        throw ECalcError("STRTOINT: '" + text + "' is not a decimal integer");
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// The integers DIV and MOD work on.
std::int64_t integerOperand(double x, const char *name)
{
    return TruncatedInRange(x, std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(), name);
}

// The functions of one number that give one number.
struct NumericFunction
{
    std::uint16_t code;
    const char *name;
    double (*apply)(double);
};

constexpr NumericFunction kNumericFunctions[] = {
    {kSqr, "SQR", [](double x) { return x * x; }},
    {kSqrt, "SQRT", [](double x) { return std::sqrt(x); }},
    {kExp, "EXP", [](double x) { return std::exp(x); }},
    {kSin, "SIN", [](double x) { return std::sin(x); }},
    {kCos, "COS", [](double x) { return std::cos(x); }},
    {kTan, "TAN", [](double x) { return std::tan(x); }},
    {kCotan, "COTAN", [](double x) { return std::cos(x) / std::sin(x); }},
    {kArcSin, "ARCSIN", [](double x) { return std::asin(x); }},
    {kArcCos, "ARCCOS", [](double x) { return std::acos(x); }},
    {kArcTan, "ARCTAN", [](double x) { return std::atan(x); }},
    // The angle in (-pi/2, pi/2] whose cotangent is x.
    {kArcCotan, "ARCCOTAN", [](double x) { return x == 0 ? std::numbers::pi / 2 : std::atan(1 / x); }},
    {kAbs, "ABS", [](double x) { return std::fabs(x); }},
    {kInt, "INT", [](double x) { return std::trunc(x); }},
    {kLn, "LN", [](double x) { return std::log(x); }},
};

} // namespace

void TCalc::executeFunction(std::uint16_t code)
{
    TZasobnik &s = m_stack;
    auto result = [&s](double value, const char *name) { s.PushNumber(Checked(value, name)); };
    for (const NumericFunction &f : kNumericFunctions)
        if (f.code == code) {
            double &x = s.Top(ValueKind::Number).Number;
            x = Checked(f.apply(x), f.name);
            return;
        }
    switch (code) {
    case kRound: {
        const double x = s.PopNumber();
        result(roundToDecimals(x, s.PopNumber(), Rounding::NearestEven, "ROUND"), "ROUND");
        break;
    }
    case kTrunc: {
        const double decimals = s.PopNumber();
        result(roundToDecimals(s.PopNumber(), decimals, Rounding::TowardZero, "TRUNC"), "TRUNC");
        break;
    }
    case kRoundUp: {
        const double decimals = s.PopNumber();
        result(roundToDecimals(s.PopNumber(), decimals, Rounding::AwayFromZero, "ROUNDUP"), "ROUNDUP");
        break;
    }
    case kRnd:
        s.PushNumber(static_cast<double>(nextRandom() >> 11) * 0x1.0p-53);
        break;
    case kRand: {
        const auto n = static_cast<std::uint64_t>(
            TruncatedInRange(s.PopNumber(), 1, std::numeric_limits<std::int32_t>::max(), "RAND"));
        s.PushNumber(static_cast<double>(((nextRandom() >> 32) * n) >> 32));
        break;
    }
    case kMin:
    case kMax: {
        const double b = s.PopNumber();
        const double a = s.PopNumber();
        s.PushNumber(code == kMin ? std::fmin(a, b) : std::fmax(a, b));
        break;
    }
    case kDph:
    case kRdph: {
        const double percent = s.PopNumber();
        const double vat = Checked(percent / 100 * s.PopNumber(), "DPH");
        s.PushNumber(code == kDph ? vat
                                  : Checked(roundToDecimals(vat, 1, Rounding::AwayFromZero, "RDPH"), "RDPH"));
        break;
    }
    case kDiv:
    case kMod: {
        const char *name = code == kDiv ? "DIV" : "MOD";
        const std::int64_t b = integerOperand(s.PopNumber(), name);
        const std::int64_t a = integerOperand(s.PopNumber(), name);
        if (b == 0)
            throw ECalcError(std::string("Division by zero in ") + name);
        s.PushNumber(static_cast<double>(code == kDiv ? a / b : a % b));
        break;
    }
    case kFakt:
        s.PushNumber(static_cast<double>(factorial(s.PopNumber())));
        break;
    case kPi:
        s.PushNumber(std::numbers::pi);
        break;
    case kUpper:
        core::MakeUpperAnsi(s.Top(ValueKind::String).Text);
        break;
    case kLower:
        core::MakeLowerAnsi(s.Top(ValueKind::String).Text);
        break;
    case kCopy: { // COPY(s, i, n): a position before the start counts as the first
        const std::int64_t count = TruncatedClamped(s.PopNumber());
        const std::int64_t index = TruncatedClamped(s.PopNumber());
        std::string &text = s.Top(ValueKind::String).Text;
        const auto length = static_cast<std::int64_t>(text.size());
        const std::int64_t start = index < 1 ? 0 : std::min(index - 1, length);
        const std::int64_t taken = std::clamp<std::int64_t>(count, 0, length - start);
        text.erase(static_cast<std::size_t>(start + taken));
        text.erase(0, static_cast<std::size_t>(start));
        break;
    }
    case kDelete: { // DELETE(s, i, n): nothing happens for a position outside the text
        const std::int64_t count = TruncatedClamped(s.PopNumber());
        const std::int64_t index = TruncatedClamped(s.PopNumber());
        std::string &text = s.Top(ValueKind::String).Text;
        const auto length = static_cast<std::int64_t>(text.size());
        if (index >= 1 && index <= length && count > 0)
            text.erase(static_cast<std::size_t>(index - 1),
                       static_cast<std::size_t>(std::min(count, length - index + 1)));
        break;
    }
    case kInsert: { // INSERT(s, t, i): before the start counts as the first, past the end appends
        const std::int64_t index = TruncatedClamped(s.PopNumber());
        const std::string &inserted = s.Top(ValueKind::String).Text;
        std::string &text = s.Below(ValueKind::String).Text;
        const auto length = static_cast<std::int64_t>(text.size());
        text.insert(static_cast<std::size_t>(std::clamp<std::int64_t>(index - 1, 0, length)), inserted);
        s.Drop();
        break;
    }
    case kLength: {
        const auto length = static_cast<double>(s.Top(ValueKind::String).Text.size());
        s.Drop();
        s.PushNumber(length);
        break;
    }
    case kPos: { // POS(t, s): the 1-based position of t in s, 0 when absent or when t is empty
        const std::string &text = s.Top(ValueKind::String).Text;
        const std::string &sought = s.Below(ValueKind::String).Text;
        const std::size_t found = sought.empty() ? std::string::npos : text.find(sought);
        s.Drop();
        s.Drop();
        s.PushNumber(found == std::string::npos ? 0 : static_cast<double>(found + 1));
        break;
    }
    case kIntToStr: {
        const std::int64_t n = TruncatedInRange(s.PopNumber(), std::numeric_limits<std::int64_t>::min(),
                                                std::numeric_limits<std::int64_t>::max(), "INTTOSTR");
        s.PushString(std::to_string(n));
        break;
    }
    case kStrToInt: {
        const auto n = static_cast<double>(parseDecimalInteger(s.Top(ValueKind::String).Text));
        s.Drop();
        s.PushNumber(n);
        break;
    }
    case kShowMessage: {
        const std::string message = s.PopString();
        if (OnUserMessage)
            OnUserMessage(*this, message);
        s.PushString("");
        break;
    }
    case kSp:
        s.PushString(
            std::string(static_cast<std::size_t>(TruncatedInRange(s.PopNumber(), 0, 255, "SP")), ' '));
        break;
    case kIf: { // IF(c, a, b): both branches have been evaluated already
        tpromenna otherwise = s.PopValue();
        tpromenna then = s.PopValue();
        s.PushValue(s.PopBoolean() ? std::move(then) : std::move(otherwise));
        break;
    }
    case kTrue:
    case kFalse:
        s.PushBoolean(code == kTrue);
        break;
    default: // the owner's functions
        break;
    }
}

} // namespace veltrix::gen
