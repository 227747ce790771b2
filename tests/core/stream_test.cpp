/*
 * Checks the binary stream format by writing values with StreamWriter and comparing either the
 * exact bytes or what StreamReader gets back. The reader runs in two forms, over a whole buffer
 * and over a small window refilled from a callback, and both must agree on values, positions and
 * failures. Reads have to follow the order of the writes, since a mismatch would take the bytes of
 * one value for another. Damaged input must end in StreamError.
 */
#include "core/stream.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace veltrix::core;

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// A source that hands out the data at most `piece` bytes at a time, as a file may.
StreamReader::Source sourceOf(const std::string &data, std::size_t piece)
{
    // The offset `at` lives in the closure, so each call continues where the last one stopped, and
    // at the end of the data the call returns 0. The string is captured by reference and must
    // outlive the reader.
    return [&data, piece, at = std::size_t{0}](char *into, std::size_t count) mutable {
        const std::size_t n = std::min({count, piece, data.size() - at});
        data.copy(into, n, at);
        at += n;
        return n;
    };
}

} // namespace

TEST(Stream, PrimitivesAreLittleEndianWithoutPadding)
{
    StreamWriter w;
    w.Tag(0x0259);
    w.Int32(-2);
    w.Boolean(true);
    w.String("");
    w.String("ab");
    // A string's length counts its closing zero: "" is written as length 1 and one zero byte, "ab"
    // as length 3.
    EXPECT_EQ(w.bytes(), bytes({0x59, 0x02, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0, 0, 0, 0, 0x03, 0, 0, 0,
                                'a', 'b', 0}));
}

TEST(Stream, EveryPrimitiveReadsBackAsWritten)
{
    StreamWriter w;
    w.UInt16(65535);
    w.Int32(INT32_MIN);
    w.Byte(200);
    w.Double(45000.25);
    w.Strings({"one", "", "three"});
    w.Font({"Arial", 8, 0x0B, 238});
    w.Point({-5, 7});
    StreamReader r(w.bytes());
    EXPECT_EQ(r.UInt16(), 65535);
    EXPECT_EQ(r.Int32(), INT32_MIN);
    EXPECT_EQ(r.Byte(), 200);
    EXPECT_EQ(r.Double(), 45000.25);
    EXPECT_EQ(r.Strings(), (StringList{"one", "", "three"}));
    const TFont font = r.Font();
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 8);
    EXPECT_EQ(font.style, 0x0B);
    EXPECT_EQ(r.Point(), (TPoint{-5, 7}));
    EXPECT_TRUE(r.AtEnd());
}

TEST(Stream, ReadingThroughAWindowGivesWhatTheWholeBufferGives)
{
    StreamWriter w;
    // The text grows from 0 to 343 characters, so some strings fit the windows of 5 and 64 bytes
    // and others have to be read across refills.
    for (int i = 0; i < 50; ++i) {
        w.Tag(static_cast<std::uint16_t>(600 + i));
        w.String(std::string(static_cast<std::size_t>(i * 7), static_cast<char>('a' + i % 26)));
        w.Double(i / 3.0);
        w.Strings({"x", std::string(40, 'y')});
    }
    const std::string data = w.take();
    // Windows smaller than a string, and pieces smaller than what is asked of the source.
    for (const auto &[window, piece] : {std::pair{std::size_t{5}, std::size_t{3}}, {64, 64}, {1000, 7}}) {
        StreamReader whole(data);
        StreamReader windowed(sourceOf(data, piece), data.size(), window);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(windowed.Tag(), whole.Tag()) << window;
            ASSERT_EQ(windowed.StringView(), whole.String());
            ASSERT_EQ(windowed.Double(), whole.Double());
            ASSERT_EQ(windowed.Strings(), whole.Strings());
            // Positions count from the start of the stream, so a refill must not restart them.
            ASSERT_EQ(windowed.position(), whole.position());
        }
        EXPECT_TRUE(windowed.AtEnd());
        EXPECT_THROW(windowed.Byte(), StreamError);
    }
}

TEST(Stream, AnyNonZeroByteReadsAsTrue)
{
    const std::string data = bytes({0, 1, 7});
    StreamReader r(data);
    EXPECT_FALSE(r.Boolean());
    EXPECT_TRUE(r.Boolean());
    EXPECT_TRUE(r.Boolean());
}

TEST(Stream, StringKeepsTheCharactersUpToTheFirstZeroByte)
{
    // Length 5 covers 'a', 'b', 0, 'x', 0. The text ends at the first zero, yet the reader moves
    // past all five bytes, so AtEnd holds.
    const std::string data = bytes({5, 0, 0, 0, 'a', 'b', 0, 'x', 0});
    StreamReader r(data);
    EXPECT_EQ(r.String(), "ab");
    EXPECT_TRUE(r.AtEnd());
}

TEST(Stream, OverlongStringIsCutOnWriting)
{
    StreamWriter w;
    w.String(std::string(12000, 'x'));
    StreamReader r(w.bytes());
    // 9999 characters and the closing zero make a length of 10000; a length of 10001 is among the
    // damaged cases below.
    EXPECT_EQ(r.String().size(), 9999u);
}

// GoogleTest builds the test name from `name`, so it must be unique and made of letters and
// digits.
struct DamagedCase
{
    const char *name;
    std::string data;
    std::function<void(StreamReader &)> read;
};

class DamagedStream : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(DamagedStream, FailsWithAnErrorInsteadOfReadingPastItsBuffer)
{
    StreamReader r(GetParam().data);
    EXPECT_THROW(GetParam().read(r), StreamError);
    StreamReader windowed(sourceOf(GetParam().data, 2), GetParam().data.size(), 3);
    EXPECT_THROW(GetParam().read(windowed), StreamError);
}

TEST(Stream, AnErrorNamesThePlaceInTheWholeStreamAndASourceCutShortIsAnError)
{
    const std::string data = bytes({1, 0, 2, 0, 3, 0, 9, 0, 0, 0, 'a'});
    StreamReader windowed(sourceOf(data, 100), data.size(), 4);
    windowed.Skip(6);
    try {
        windowed.String();
        FAIL() << "a string shorter than its length was read";
    } catch (const StreamError &error) {
        // Skip(6) leaves the length at offsets 6 to 9, so the missing text is reported at 10, not
        // at an offset within the window.
        EXPECT_EQ(error.offset(), 10u);
    }
    // A file that shrank after its size was taken: fewer bytes than announced.
    StreamReader shrunk(sourceOf(data, 100), data.size() + 50, 4);
    // All 11 real bytes are consumed, but 50 more were announced, so AtEnd stays false and the
    // next read finds the source empty.
    shrunk.Skip(data.size());
    EXPECT_FALSE(shrunk.AtEnd());
    EXPECT_THROW(shrunk.Tag(), StreamError);
}

// Length 0 is damaged because even an empty string counts its closing zero. 0x2711 is 10001, and
// that many bytes follow it, so the limit is tested rather than a lack of data.
INSTANTIATE_TEST_SUITE_P(
    Stream, DamagedStream,
    testing::Values(
        DamagedCase{"TruncatedInteger", bytes({1, 2, 3}), [](StreamReader &r) { r.Int32(); }},
        DamagedCase{"TruncatedTag", bytes({1}), [](StreamReader &r) { r.Tag(); }},
        DamagedCase{"EmptyDouble", "", [](StreamReader &r) { r.Double(); }},
        DamagedCase{"StringLengthZero", bytes({0, 0, 0, 0}), [](StreamReader &r) { r.String(); }},
        DamagedCase{"StringLengthNegative", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0}),
                    [](StreamReader &r) { r.String(); }},
        DamagedCase{"StringLengthAboveTenThousand", bytes({0x11, 0x27, 0, 0}) + std::string(10001, 'a'),
                    [](StreamReader &r) { r.String(); }},
        DamagedCase{"StringShorterThanItsLength", bytes({9, 0, 0, 0, 'a', 0}),
                    [](StreamReader &r) { r.String(); }},
        DamagedCase{"StringListCountBeyondTheData", bytes({0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0}),
                    [](StreamReader &r) { r.Strings(); }},
        DamagedCase{"TruncatedFont", bytes({2, 0, 0, 0, 'A', 0, 8, 0}), [](StreamReader &r) { r.Font(); }}),
    [](const auto &test) { return std::string(test.param.name); });
