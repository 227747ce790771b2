/*
 * Changes the case of single-byte text through two 256-entry tables computed at compile time. The
 * tables start as identity and receive the letter pairs; both public functions then replace each
 * byte by its table entry, so the length of the text never changes.
 */
#include "core/ansi_case.h"

#include <array>
#include <cstdint>

namespace veltrix::core {

namespace {

using CaseTable = std::array<unsigned char, 256>;

struct CasePair
{
    std::uint8_t upper;
    std::uint8_t lower;
};

// Letters outside the two regular blocks (A-Z and 0xC0-0xDE, apart from the sign 0xD7).
constexpr CasePair kScatteredPairs[] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F},
                                        {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xBC, 0xBE}};

constexpr std::array<CaseTable, 2> makeTables() // [0] to upper, [1] to lower
{
    std::array<CaseTable, 2> tables{};
    for (int c = 0; c < 256; ++c)
        tables[0][c] = tables[1][c] = static_cast<unsigned char>(c);
    // One pair fills one cell in each table: pair(0x41, 0x61) makes 0x61 rise to 0x41 and 0x41
    // fall to 0x61.
    auto pair = [&tables](int upper, int lower) {
        tables[0][lower] = static_cast<unsigned char>(upper);
        tables[1][upper] = static_cast<unsigned char>(lower);
    };
    for (int c = 'A'; c <= 'Z'; ++c)
        pair(c, c + 32);
    // Skipping 0xD7 also leaves 0xF7, 32 above it, unchanged.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            pair(c, c + 32);
    for (const CasePair &p : kScatteredPairs)
        pair(p.upper, p.lower);
    return tables;
}

constexpr std::array<CaseTable, 2> kTables = makeTables();

void apply(const CaseTable &table, std::string &text)
{
    // Where char is signed, 0xC0 is -64; the cast makes it a valid index.
    for (char &c : text)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

} // namespace

void MakeUpperAnsi(std::string &text)
{
    apply(kTables[0], text);
}

void MakeLowerAnsi(std::string &text)
{
    apply(kTables[1], text);
}

} // namespace veltrix::core
