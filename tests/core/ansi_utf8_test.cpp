#include "core/ansi_utf8.h"

#include <gtest/gtest.h>

namespace veltrix::core {
namespace {

TEST(AnsiToUtf8, ConvertsTheCodePagesLettersAndLeavesAsciiAlone)
{
    const struct
    {
        const char *ansi;
        const char *utf8;
    } cases[] = {
        {"Plain SQL;\r\n", "Plain SQL;\r\n"},
        {"Plze\xF2", "Plze\u0148"},
        {"\x8E\xEF\xE1r nad S\xE1zavou", "\u017D\u010F\u00E1r nad S\u00E1zavou"},
        {"\x80 \x84\x93\x94", "\u20AC \u201E\u201C\u201D"}, // three-byte forms
        {"\x81", "\uFFFD"},                                 // undefined in the code page
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
}

TEST(Utf8ToAnsi, TakesTheCodePagesLettersAndMarksTheRest)
{
    const struct
    {
        const char *utf8;
        const char *ansi;
    } cases[] = {
        {"Plain SQL;\r\n", "Plain SQL;\r\n"},
        {"\u017D\u010F\u00E1r nad S\u00E1zavou", "\x8E\xEF\xE1r nad S\xE1zavou"},
        {"\u20AC \u201E\u201C\u201D", "\x80 \x84\x93\x94"},
        {"\u00EF\u4E2D", "??"},  // letters the code page lacks
        {"a\U0001F600b", "a?b"}, // beyond the basic plane
        {"a\xC3", "a?"},         // cut short
        {"\xFF\x80x", "??x"},    // bytes that start nothing
        {"\xC3(", "?("},         // a lead byte without its continuation
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

} // namespace
} // namespace veltrix::core
