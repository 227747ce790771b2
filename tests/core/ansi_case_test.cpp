#include "core/ansi_case.h"

#include <gtest/gtest.h>

using namespace veltrix::core;

namespace {

// Windows-1250 bytes: "žluťoučký kůň ŁĄŚŹ" and its upper-case form; ß, × and ÷ have no other case.
const std::string kLower = "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xB3\xB9\x9C\x9F \xDF\xD7\xF7";
const std::string kUpper = "\x8ELU\x8DOU\xC8K\xDD K\xD9\xD2 \xA3\xA5\x8C\x8F \xDF\xD7\xF7";

TEST(AnsiCase, FollowsTheWindows1250CodePage)
{
    std::string text = kLower;
    MakeUpperAnsi(text);
    EXPECT_EQ(text, kUpper);
    MakeLowerAnsi(text);
    EXPECT_EQ(text, kLower);
}

} // namespace
