/*
 * Feeds small ini texts to IniFile and checks the values it finds and the exact text it leaves on
 * disk. Lookups, number parsing and writes run as tables of cases, with one test body per table.
 * Some tests parse with FromText and need no file; the others work in a TempDir of their own.
 * WriteString changes the loaded profile and Save puts it on disk, so write tests load, write,
 * save and then read the file again. Refused values and failed file access arrive as IniError.
 */
#include "core/inifile.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::TempDir;

namespace {

struct LookupCase
{
    const char *text;
    const char *section;
    const char *key;
    // No value and an empty value are different results: a missing key gives nullopt, while
    // "username=" gives an empty string.
    std::optional<std::string> expected;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as LookupCase. PrintToString escapes line breaks, which keeps a failing case on
// one line.
void PrintTo(const LookupCase &c, std::ostream *out)
{
    *out << testing::PrintToString(c.text) << " " << c.section << "/" << c.key;
}

class IniLookup : public testing::TestWithParam<LookupCase>
{
};

TEST_P(IniLookup, FindsTheValueAProfileReaderWould)
{
    const auto &c = GetParam();
    TempDir dir;
    const auto ini = IniFile::Load(dir.write("settings.ini", c.text));
    EXPECT_EQ(ini.Value(c.section, c.key), c.expected) << c.text;
}

// Letter case and the blanks round a key or value do not count, but blanks inside a key do:
// "entsum" does not find "ent sum". The first match wins, for a repeated key as well as a repeated
// section. A key ahead of any header, or below a header without its closing bracket, belongs to no
// section. The value starts after the first equals sign, so "rule=a=b" gives "a=b".
INSTANTIATE_TEST_SUITE_P(
    Ini, IniLookup,
    testing::Values(LookupCase{"[Desktop]\nSynchronAtr=2\n", "desktop", "synchronAtr", "2"},
                    LookupCase{"[DESKTOP]\nZOOM=125\n", "desktop", "zoom", "125"},
                    LookupCase{"[report]\n  ent sum = 0  \n", "report", "ent sum", "0"},
                    LookupCase{"[report]\nEnt Sum=0\n", "report", "ent sum", "0"},
                    LookupCase{"[report]\nentsum=0\n", "report", "ent sum", std::nullopt},
                    LookupCase{"[desktop]\nzoom=1\n[user]\nzoom=2\n", "user", "zoom", "2"},
                    LookupCase{"[desktop]\nzoom=1\n", "user", "zoom", std::nullopt},
                    LookupCase{"zoom=1\n[desktop]\n", "desktop", "zoom", std::nullopt},
                    LookupCase{"[desktop]\nzoom=1\nzoom=2\n", "desktop", "zoom", "1"},
                    LookupCase{"[desktop]\nzoom=1\n[desktop]\nzoom=2\n", "desktop", "zoom", "1"},
                    LookupCase{"[desktop]\n;zoom=5\n", "desktop", "zoom", std::nullopt},
                    LookupCase{"[desktop]\nzoom\n", "desktop", "zoom", std::nullopt},
                    LookupCase{"[namerules]\nrule=a=b\n", "namerules", "rule", "a=b"},
                    LookupCase{"[desktop]\r\nzoom=125\r\n", "desktop", "zoom", "125"},
                    LookupCase{"[desktop\nzoom=125\n", "desktop", "zoom", std::nullopt},
                    LookupCase{"[user]\nusername=\n", "user", "username", ""}));

TEST(IniFile, ValuesAreCutAt2047Characters)
{
    // Of the 3000 characters the first 2047 come back; the other 953 are dropped without an error.
    const std::string longValue(3000, 'v');
    const auto ini = IniFile::FromText("[user]\ncompany=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("user", "company", ""), longValue.substr(0, 2047));
}

struct NumberCase
{
    const char *text;
    // No text in the table that parses gives 7, nor 9 as a byte, so these two values prove that
    // the fallback was used.
    std::int32_t integer; // fallback 7
    // The byte is the low eight bits of the integer, not a clamped value: 258 is 256 + 2 and gives
    // 2, and -5 gives 256 - 5 = 251.
    std::uint8_t byte;    // fallback 9
    // The whole integer decides, not its low byte: "$100" is 256, whose byte is 0, yet it reads as
    // true. The word "true" is no number, so it gives the fallback.
    bool boolean;         // fallback true
};

void PrintTo(const NumberCase &c, std::ostream *out)
{
    *out << testing::PrintToString(c.text);
}

class IniNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(IniNumbers, ReadAsIntegersBytesAndBooleans)
{
    const auto &c = GetParam();
    const auto ini = IniFile::FromText(std::string("[s]\nk=") + c.text + "\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", 7), c.integer) << c.text;
    EXPECT_EQ(ini.ReadByte("s", "k", 9), c.byte) << c.text;
    EXPECT_EQ(ini.ReadBool("s", "k", true), c.boolean) << c.text;
}

// Both 0x and $ introduce hexadecimal digits, and a sign may stand before the prefix but not after
// it. Hexadecimal text may fill all 32 bits and is taken as a bit pattern, so 0xFFFFFFFF is -1,
// while decimal text must fit the signed range and 2147483648 is refused. The smallest integer is
// written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int as a literal.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniNumbers,
    testing::Values(
        NumberCase{"10", 10, 10, true}, NumberCase{"0", 0, 0, false}, NumberCase{"-5", -5, 251, true},
        NumberCase{"+5", 5, 5, true}, NumberCase{"258", 258, 2, true}, NumberCase{"0x1F", 31, 31, true},
        NumberCase{"0X1f", 31, 31, true}, NumberCase{"$FF", 255, 255, true}, NumberCase{"$100", 256, 0, true},
        NumberCase{"0x80000001", -2147483647, 1, true}, NumberCase{"-2147483647", -2147483647, 1, true},
        NumberCase{"0xFFFFFFFF", -1, 255, true}, NumberCase{"-$10", -16, 240, true},
        NumberCase{"2147483647", 2147483647, 255, true}, NumberCase{"-2147483648", -2147483647 - 1, 0, true},
        // Numbers that do not fit, and text that is no number, give the fallback.
        NumberCase{"2147483648", 7, 9, true}, NumberCase{"0x100000000", 7, 9, true},
        NumberCase{"12abc", 7, 9, true}, NumberCase{"abc", 7, 9, true}, NumberCase{"", 7, 9, true},
        NumberCase{"0x", 7, 9, true}, NumberCase{"$", 7, 9, true}, NumberCase{"-", 7, 9, true},
        NumberCase{"1.5", 7, 9, true}, NumberCase{"true", 7, 9, true}, NumberCase{"0x-1", 7, 9, true},
        NumberCase{"99999999999999999999", 7, 9, true}));

TEST(IniFile, MissingKeysGiveTheFallback)
{
    const auto ini = IniFile::FromText("[desktop]\n");
    EXPECT_EQ(ini.ReadString("desktop", "EditorFontName", "courier"), "courier");
    EXPECT_EQ(ini.ReadInteger("desktop", "zoom", 100), 100);
    EXPECT_EQ(ini.ReadByte("desktop", "whatview", 1), 1);
    EXPECT_FALSE(ini.ReadBool("desktop", "beta", false));
}

struct WriteCase
{
    const char *what;
    const char *before;
    const char *section;
    const char *key;
    const char *value;
    const char *after;
};

void PrintTo(const WriteCase &c, std::ostream *out)
{
    *out << c.what;
}

class IniWrite : public testing::TestWithParam<WriteCase>
{
};

TEST_P(IniWrite, RewritesOnlyTheLineOfTheKey)
{
    const auto &c = GetParam();
    TempDir dir;
    const auto file = dir.write("settings.ini", c.before);
    auto ini = IniFile::Load(file);
    ini.WriteString(c.section, c.key, c.value);
    ini.Save();
    // Comparing the whole text catches any change to comments, blank lines, line ends or the
    // byte-order mark, which a lookup would not show.
    EXPECT_EQ(dir.read("settings.ini"), c.after) << c.what;
    EXPECT_EQ(IniFile::Load(file).Value(c.section, c.key), c.value) << c.what;
}

// The key keeps the file's spelling while blanks round the equals sign go: "Zoom = 100" becomes
// "Zoom=125". A new key goes after the last line of its section that is not blank, so the blank
// lines before the next header stay where they are. A new section is set off by one blank line,
// except in an empty file. With repeated sections the first one is written, which is also the one
// a lookup reads.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWrite,
    testing::Values(WriteCase{"existing key, foreign lines kept",
                              "; my settings\n[desktop]\nZoom = 100\nfoo=bar\n\n[user]\nx=1\n", "desktop",
                              "zoom", "125", "; my settings\n[desktop]\nZoom=125\nfoo=bar\n\n[user]\nx=1\n"},
                    WriteCase{"new key at the end of its section", "[desktop]\nzoom=1\n\n\n[user]\nx=1\n",
                              "DESKTOP", "edit", "2", "[desktop]\nzoom=1\nedit=2\n\n\n[user]\nx=1\n"},
                    WriteCase{"new section at the end", "[desktop]\nzoom=1\n", "user", "username", "Jan",
                              "[desktop]\nzoom=1\n\n[user]\nusername=Jan\n"},
                    WriteCase{"empty file", "", "report", "ent sum", "1", "[report]\nent sum=1\n"},
                    WriteCase{"key spelled otherwise", "[Desktop]\nSynchronAtr=1\n", "desktop", "synchronAtr",
                              "0", "[Desktop]\nSynchronAtr=0\n"},
                    WriteCase{"line ends of the file kept", "[desktop]\r\nzoom=1\r\n; note\r\n", "desktop",
                              "edit", "2", "[desktop]\r\nzoom=1\r\n; note\r\nedit=2\r\n"},
                    WriteCase{"last line without line end", "[a]\nb=1", "a", "c", "2", "[a]\nb=1\nc=2\n"},
                    WriteCase{"second section of the same name untouched", "[a]\nb=1\n[A]\nb=2\n", "a", "b",
                              "3", "[a]\nb=3\n[A]\nb=2\n"},
                    WriteCase{"byte-order mark kept, first section found", "\xEF\xBB\xBF[a]\nb=1\n", "a", "b",
                              "2", "\xEF\xBB\xBF[a]\nb=2\n"}));

TEST(IniFile, AValueWithALineBreakIsRefusedAndTheFileKept)
{
    TempDir dir;
    const auto file = dir.write("settings.ini", "[user]\nusername=Jan\n");
    auto ini = IniFile::Load(file);
    // Written as it stands, this value would add a [desktop] section with a key of its own. The
    // refusal must leave the profile unchanged, which the Save that follows proves.
    EXPECT_THROW(ini.WriteString("user", "username", "Jan\n[desktop]\nbeta=1"), IniError);
    ini.Save();
    EXPECT_EQ(dir.read("settings.ini"), "[user]\nusername=Jan\n");
}

TEST(IniFile, SavingWhereNoFileCanBeWrittenRaisesAnErrorNamingTheFile)
{
    TempDir dir;
    // A plain file stands where a folder is needed, so saving below it fails whatever rights the
    // user has.
    const auto blocker = dir.write("plain-file", "x");
    IniFile ini(blocker / "settings.ini");
    // This call is outside the try block: setting a value must succeed even if the path cannot be
    // written, and only Save reports the problem.
    ini.WriteString("desktop", "zoom", "100");
    try {
        ini.Save();
        FAIL() << "no error";
    } catch (const IniError &error) {
        EXPECT_NE(std::string(error.what()).find((blocker / "settings.ini").string()), std::string::npos)
            << error.what();
    }
}

TEST(IniFile, LoadingAMissingFileGivesAnEmptyProfileAndAFolderAnError)
{
    TempDir dir;
    EXPECT_EQ(IniFile::Load(dir.path() / "missing.ini").Text(), "");
    EXPECT_THROW(IniFile::Load(dir.path()), IniError);
}

TEST(IniFile, SavingThroughALinkWritesTheFileItPointsTo)
{
    TempDir dir;
    const auto target = dir.write("real.ini", "[a]\nb=1\n");
    const auto link = dir.path() / "link.ini";
    // Replacing the path by a new file would turn the link into a plain file and leave real.ini
    // with its old text, so the test checks both the link and its target.
    std::filesystem::create_symlink(target, link);
    auto ini = IniFile::Load(link);
    ini.WriteString("a", "b", "2");
    ini.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dir.read("real.ini"), "[a]\nb=2\n");
}

} // namespace
