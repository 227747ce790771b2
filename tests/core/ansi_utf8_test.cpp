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

} // namespace
} // namespace veltrix::core
