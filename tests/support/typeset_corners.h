#pragma once

#include "core/stream.h"

#include <limits>
#include <string>

namespace veltrix::test {

// A definitions file that reaches into the corners of the format, written primitive by primitive
// rather than by the type-set classes: flag bytes other than 0 and 1, the limits of the numbers,
// empty strings and lists, texts with quotes, blanks and control characters, names that make the
// same or unsafe file names, a long template and one whose lines hold line feeds.
inline std::string CornerDefinitions()
{
    using core::StreamWriter;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    StreamWriter w;

    const auto bytes = [&w](std::initializer_list<int> values) {
        for (int value : values)
            w.Byte(static_cast<std::uint8_t>(value));
    };
    const auto type = [&w](std::int32_t oid, const std::string &name, const std::string &physical,
                           int lengthExist, int decimalExist, std::initializer_list<std::int32_t> ranges,
                           const std::string &key, const std::string &alternatives,
                           std::initializer_list<std::int32_t> foreign) {
        w.Int32(oid);
        w.String(name);
        w.String(physical);
        w.Byte(static_cast<std::uint8_t>(lengthExist));
        w.Byte(static_cast<std::uint8_t>(decimalExist));
        for (std::int32_t value : ranges) // max, min, default of length, then of decimals
            w.Int32(value);
        w.String(key);
        w.String(alternatives);
        for (std::int32_t value : foreign) // type, length, decimals, two reserved
            w.Int32(value);
    };
    const auto templ = [&w](std::int32_t oid, const std::string &name, const core::StringList &lines) {
        w.Int32(oid);
        w.String(name);
        w.Strings(lines);
    };
    // Everything of a set from the OID to the variables; the types and templates follow.
    const auto set = [&](std::int32_t oid, const std::string &name, std::initializer_list<int> lengths,
                         std::initializer_list<int> indexFlags, const std::string &replacement,
                         const std::string &forbidden, int defaultType,
                         std::initializer_list<int> columnFlags, const std::string &delimiter,
                         const std::string &reserved, const std::string &fkRule,
                         std::initializer_list<int> blocks, const core::StringList &variables) {
        w.Int32(oid);
        w.String(name);
        for (int length : lengths)
            w.UInt16(static_cast<std::uint16_t>(length));
        bytes(indexFlags); // thirteen: index kinds, model-wide names, reserved, defaults, checks
        w.String(replacement);
        w.String(forbidden);
        w.UInt16(static_cast<std::uint16_t>(defaultType));
        bytes(columnFlags); // five: not null, unique, key not null, integrity, triggers
        w.String(delimiter);
        w.String(reserved);
        w.String(fkRule);
        bytes(blocks); // twenty: declared defaults, then declared choices
        w.Strings(variables);
    };

    w.Int32(3);

    set(-7, "Odd \"set\"\t", {0, 65535, 1}, {0, 1, 2, 0x7F, 0x80, 0xFF, 1, 0, 3, 1, 0, 9, 0xFE}, "",
        "\"\\\t\r\n\x01\xA9 #;,", 65535, {0xFF, 0, 1, 2, 1}, "'", "  padded  ", "",
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 0, 1, 2, 3, 4, 5, 6, 7, 128},
        {"", "  lDomains B 1  ", "\"quoted\" S x", "# not a comment", "x\ty S z", "a B 1\r", "plain N 5",
         "\xFC S \xE4", "lConstraintPK b 0"});
    w.Int32(2);
    type(kMin, "", "", 5, 0xFF, {kMax, kMin, 0, -1, 1, 2}, "", " ; varchar , 40 ;", {kMax, -5, 0, 123, -123});
    type(0, std::string(50, 'N'), "x y", 1, 1, {255, 1, 10, 8, 0, 2}, "VARCHAR", "TEXT", {0, 0, 0, 0, 0});
    core::StringList longLines;
    for (int i = 0; i < 3000; ++i)
        longLines.push_back(std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26)) +
                            (i % 7 == 0 ? "  " : ""));
    longLines.push_back(std::string(9999, 'z'));
    w.Int32(8);
    templ(1, "createdatabase",
          {"  leading", "trailing  ", "", "tab\there", "cr at end\r", "\"quoted line\"", "# hash",
           "\x01\x7F\xFF"});
    templ(2, "empty", {});
    templ(3, "Empty", {""});
    templ(4, "long", longLines);
    templ(5, "feeds", {"a\nb", "c", "\n"});
    templ(6, "../../etc/passwd", {"x"});
    templ(-1, "", {"y"});
    templ(kMax, "  createdatabase  ", {"second of the name"});

    for (int i = 0; i < 2; ++i) {
        set(i + 1, "", {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "", "", 0, {0, 0, 0, 0, 0}, "", "",
            "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {});
        w.Int32(0);
        w.Int32(0);
    }
    return w.take();
}

} // namespace veltrix::test
