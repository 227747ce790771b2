/*
 * Runs SaveReport on real temporary folders and checks the bytes and files it leaves behind. The
 * cases cover line ends, an empty list written over an existing file, and targets that cannot be
 * written.
 */
#include "reports/reporty.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace veltrix::reports;
using veltrix::core::StringList;
using veltrix::test::TempDir;

namespace {

TEST(ReportFile, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    TempDir dir;
    // Breaks inside an entry become line ends as well: "a\nb" gives two lines, and "c\r\nd" does
    // not gain a second carriage return.
    SaveReport({"first", "", "a\nb", "c\r\nd", "last"}, dir.path() / "report.txt");
    EXPECT_EQ(dir.read("report.txt"), "first\r\n\r\na\r\nb\r\nc\r\nd\r\nlast\r\n");
}

TEST(ReportFile, NoLinesReplaceAnOldReportWithAnEmptyFile)
{
    TempDir dir;
    dir.write("report.txt", "an older, longer report\r\n");
    SaveReport({}, dir.path() / "report.txt");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "report.txt"));
    EXPECT_EQ(dir.read("report.txt"), "");
}

TEST(ReportFile, AFileThatCannotBeWrittenRaisesAnErrorNamingItAndWritesNothing)
{
    TempDir dir;
    const auto blocker = dir.write("plain-file", "x");
    dir.write("folder/kept.txt", "kept");
    // The parent is a plain file, the parent does not exist, or the target is itself a folder.
    for (const auto &target :
         {blocker / "report.txt", dir.path() / "missing" / "report.txt", dir.path() / "folder"}) {
        try {
            SaveReport({"line"}, target);
            ADD_FAILURE() << "no error for " << target;
        } catch (const ReportFileError &error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.path()))
        names.push_back(entry.path().lexically_relative(dir.path()).string());
    // Directory iteration has no set order. A leftover partial file would show up here as an extra
    // name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "folder/kept.txt", "plain-file"}));
    EXPECT_EQ(dir.read("plain-file"), "x");
}

} // namespace
