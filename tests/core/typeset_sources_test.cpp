#include "core/typeset_file.h"
#include "core/typeset_sources.h"
#include "support/typeset_corners.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace veltrix::core;

namespace {

const std::filesystem::path kShippedSources =
    (std::filesystem::path(VELTRIX_TEST_DATA) / ".." / ".." / "typesets").lexically_normal();

const SourceFile *fileAt(const SourceFiles &files, const std::string &path)
{
    for (const SourceFile &file : files)
        if (file.path == path)
            return &file;
    return nullptr;
}

TEST(TypeSetSources, TurnAnyDefinitionsFileIntoSourcesThatBuildTheSameBytes)
{
    const std::string bytes = veltrix::test::CornerDefinitions();
    tlist_sady sets;
    ReadTypeSets(bytes, sets);
    ASSERT_EQ(sets.Count(), 3);
    const SourceFiles files = TypeSetSources(sets);

    tlist_sady rebuilt;
    ReadTypeSetSources(FilesReader(files), rebuilt);
    EXPECT_EQ(WriteTypeSets(rebuilt), bytes);
}

TEST(TypeSetSources, NameFoldersAndTemplateFilesSafelyAndOnce)
{
    tlist_sady sets;
    ReadTypeSets(veltrix::test::CornerDefinitions(), sets);
    const SourceFiles files = TypeSetSources(sets);
    for (const char *path :
         {"sets.txt", "odd-set/typeset.txt", "typeset/types.txt", "typeset-2/variables.txt",
          "odd-set/templates/createdatabase.tpl", "odd-set/templates/createdatabase-2.tpl",
          "odd-set/templates/empty.tpl", "odd-set/templates/empty-2.tpl", "odd-set/templates/etc-passwd.tpl",
          "odd-set/templates/template.tpl"})
        EXPECT_NE(fileAt(files, path), nullptr) << path;
    EXPECT_EQ(fileAt(files, "sets.txt")->text.substr(fileAt(files, "sets.txt")->text.find('\n') + 1),
              "odd-set\ntypeset\ntypeset-2\n");
    // A line holding a line feed cannot be kept as a line of its own: that template is quoted.
    EXPECT_NE(fileAt(files, "odd-set/templates.txt")->text.find("\"feeds.tpl\"\tquoted"), std::string::npos);
    EXPECT_EQ(fileAt(files, "odd-set/templates/feeds.tpl")->text, "\"a\\nb\"\n\"c\"\n\"\\n\"\n");
    EXPECT_EQ(fileAt(files, "odd-set/templates/createdatabase.tpl")->text,
              "  leading\ntrailing  \n\ntab\there\ncr at end\r\n\"quoted line\"\n# hash\n\x01\x7F\xFF\n");
}

// The shipped sources are written by hand, with comments; extracting the sets they build gives
// sources that build the same definitions.
TEST(TypeSetSources, ShippedWithTheProgramSurviveExtraction)
{
    tlist_sady sets;
    ReadTypeSetSources(FolderReader(kShippedSources), sets);
    ASSERT_GE(sets.Count(), 1);
    tlist_sady extracted;
    ReadTypeSetSources(FilesReader(TypeSetSources(sets)), extracted);
    EXPECT_EQ(WriteTypeSets(extracted), WriteTypeSets(sets));
}

struct VariableCase
{
    const char *name;
    const char *text;
    StringList lines;
};

class VariableSources : public testing::TestWithParam<VariableCase>
{
};

TEST_P(VariableSources, KeepRawLinesAndSkipBlankLinesAndComments)
{
    const VariableCase &c = GetParam();
    tlist_sady one;
    one.Add(std::make_unique<TTyp_sady>());
    SourceFiles sources = TypeSetSources(one);
    for (SourceFile &file : sources)
        if (file.path.ends_with("variables.txt"))
            file.text = c.text;
    tlist_sady read;
    ReadTypeSetSources(FilesReader(sources), read);
    EXPECT_EQ(read.Items(0)->Variables, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    TypeSetSources, VariableSources,
    testing::Values(
        VariableCase{"Empty", "", {}},
        VariableCase{"RawLines", "lDomains B 1\nname S two  words\n", {"lDomains B 1", "name S two  words"}},
        VariableCase{"NoFinalLineFeed", "a N 1\nb N 2", {"a N 1", "b N 2"}},
        VariableCase{"BlankLinesAndComments", "\n  \t\n# note\n   # indented note\nx B 0\n", {"x B 0"}},
        VariableCase{"QuotedLines",
                     "\"\"\n\"  padded  \"\n\"# not a comment\"\n",
                     {"", "  padded  ", "# not a comment"}},
        VariableCase{"RawLineKeepsItsCarriageReturn", "x B 1\r\n", {"x B 1\r"}}),
    [](const auto &test) { return std::string(test.param.name); });

struct BrokenCase
{
    const char *name;
    const char *path; // the file replaced, or removed when text is null
    const char *text;
    const char *message; // a part of the error
};

class BrokenSources : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenSources, AreRefusedNamingTheFileAndLine)
{
    const BrokenCase &c = GetParam();
    tlist_sady sets;
    ReadTypeSetSources(FolderReader(kShippedSources), sets);
    SourceFiles files = TypeSetSources(sets);
    bool found = false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it->path != c.path)
            continue;
        found = true;
        if (c.text)
            it->text = c.text;
        else
            files.erase(it);
        break;
    }
    ASSERT_TRUE(found) << c.path;
    tlist_sady read;
    try {
        ReadTypeSetSources(FilesReader(files), read);
        FAIL() << "no error";
    } catch (const SourceError &error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypeSetSources, BrokenSources,
    testing::Values(
        BrokenCase{"NoIndex", "sets.txt", nullptr, "sets.txt: the file is missing"},
        BrokenCase{"FolderLeavingTheSources", "sets.txt", "postgresql\n../etc\n",
                   "sets.txt:2: each line names one"},
        BrokenCase{"MissingSetFile", "postgresql/typeset.txt", nullptr,
                   "postgresql/typeset.txt: the file is missing"},
        BrokenCase{"UnknownKey", "postgresql/typeset.txt", "# c\nbogus 1\n",
                   "postgresql/typeset.txt:2: unknown key bogus"},
        BrokenCase{"MissingKey", "postgresql/typeset.txt", "oid 1\n",
                   "postgresql/typeset.txt: 'name' is missing"},
        BrokenCase{"KeyTwice", "postgresql/typeset.txt", "oid 1\noid 2\n", ":2: 'oid' is given twice"},
        BrokenCase{"TwoValuesForOne", "postgresql/typeset.txt", "oid 1 2\n", "'oid' takes one value, not 2"},
        BrokenCase{"WordOutOfRange", "postgresql/typeset.txt", "table-name-length 65536\n",
                   "from 0 to 65535"},
        BrokenCase{"FlagOutOfRange", "postgresql/typeset.txt", "triggers 256\n",
                   "triggers must be a whole number from 0 to 255"},
        BrokenCase{"OidOutOfRange", "postgresql/typeset.txt", "oid 2147483648\n",
                   "from -2147483648 to 2147483647"},
        BrokenCase{"UnquotedText", "postgresql/typeset.txt", "name PostgreSQL\n",
                   "name must be a text in double quotes"},
        BrokenCase{"QuotedNumber", "postgresql/typeset.txt", "oid \"90\"\n", "oid must be a whole number"},
        BrokenCase{"UnclosedQuote", "postgresql/typeset.txt", "name \"Postgre\n",
                   ":1: a quoted text is not closed"},
        BrokenCase{"UnknownEscape", "postgresql/typeset.txt", "name \"a\\qb\"\n", "unknown escape \\q"},
        BrokenCase{"ShortHexEscape", "postgresql/typeset.txt", "name \"a\\x4\"\n", "two hexadecimal digits"},
        BrokenCase{"QuoteInsideAWord", "postgresql/typeset.txt", "name a\"b\"\n", "a quote inside a word"},
        BrokenCase{"NineOptionBytes", "postgresql/typeset.txt", "declared-defaults 1 1 1 1 1 1 1 1 1\n",
                   "'declared-defaults' takes 10 values, not 9"},
        BrokenCase{"ShortTypeLine", "postgresql/types.txt", "1\t\"a\"\t\"b\"\n",
                   "types.txt:1: a type takes 18 values, not 3"},
        BrokenCase{"QuotedVariableWithMore", "postgresql/variables.txt", "\"a B 1\" x\n",
                   "variables.txt:1: a quoted variable line must be the only text"},
        BrokenCase{"TemplateFileOutside", "postgresql/templates.txt", "1 \"t\" \"../t.tpl\" lines\n",
                   "may hold only"},
        BrokenCase{"TemplateFileMissing", "postgresql/templates.txt", "1 \"t\" \"gone.tpl\" lines\n",
                   "templates.txt:1: the template file postgresql/templates/gone.tpl is missing"},
        BrokenCase{"TemplateFormUnknown", "postgresql/templates.txt", "1 \"t\" \"createdatabase.tpl\" raw\n",
                   "the form must be lines or quoted"},
        BrokenCase{"QuotedTemplateWithARawLine", "postgresql/templates.txt",
                   "1 \"t\" \"createdatabase.tpl\" quoted\n",
                   "createdatabase.tpl:1: each line of a quoted template"}),
    [](const auto &test) { return std::string(test.param.name); });

TEST(TypeSetSources, OfOneFolderWithoutAnIndexAreOneSet)
{
    tlist_sady sets;
    ReadTypeSetSources(FolderReader(kShippedSources / "postgresql"), sets);
    ASSERT_EQ(sets.Count(), 1);
    EXPECT_EQ(sets.Items(0)->OID, 90);
    EXPECT_EQ(sets.Items(0)->Name, "PostgreSQL");
}

} // namespace
