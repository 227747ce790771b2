#include "core/code_page.h"

#include <gtest/gtest.h>

using namespace veltrix::core;

namespace {

TEST(CodePage, EveryByteComesBackFromItsCharacter)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        EXPECT_EQ(Utf16ToAnsi(std::u16string(1, AnsiToUnicode(c))), std::string(1, c)) << byte;
    }
}

TEST(CodePage, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    const struct
    {
        std::u16string text;
        std::string ansi;
    } cases[] = {
        {u"Plain", "Plain"},
        {u"\u017D\u0161\u010D \u20AC", "\x8E\x9A\xE8 \x80"}, // Central European letters and the euro
        {u"\u00F1\u4E2D", "??"},                             // Spanish n with tilde, a Chinese character
        {u"x\U0001F600y", "x?y"},                            // a pair of surrogates is one character
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
        {std::u16string(1, char16_t(0xDC00)), "?"},
        {u"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utf16ToAnsi(c.text), c.ansi) << c.ansi;
}

} // namespace
