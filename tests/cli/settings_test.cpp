#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using veltrix::test::runCli;
using veltrix::test::TempDir;

namespace {

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

bool contains(const std::vector<std::string> &all, const std::string &line)
{
    return std::find(all.begin(), all.end(), line) != all.end();
}

TEST(SettingsCommand, PrintsTheChosenFileThenEverySettingInTableOrder)
{
    TempDir dir;
    const auto file = dir.write("my.ini", "[Desktop]\nedit=258\ndefaultcolor=0x80000001\nbeta=1\n"
                                          "[report]\nent sum=0\n[namerules]\nruletablename=T_%entname%\n");
    const auto result = runCli({"--settings", file.string(), "settings"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto out = lines(result.out);
    ASSERT_EQ(out.size(), 46u) << result.out;
    EXPECT_EQ(out.front(), file.string());
    EXPECT_EQ(out[1], "directory/files=");
    EXPECT_EQ(out.back(), "SyntaxHighlight/ColorString=16711680");
    for (const char *line : {"desktop/edit=2", "desktop/defaultcolor=-2147483647", "desktop/beta=1",
                             "report/ent sum=0", "namerules/ruletablename=T_%entname%", "desktop/zoom=100"})
        EXPECT_TRUE(contains(out, line)) << line << " in\n" << result.out;
}

TEST(SettingsCommand, WithoutAFileUsesTheOneInTheConfigurationFolder)
{
    TempDir dir;
    dir.write("veltrix/trivane.ini", "[desktop]\nzoom=150\n");
    const auto result = runCli({"settings"}, {"XDG_CONFIG_HOME=" + dir.path().string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto out = lines(result.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), (dir.path() / "veltrix" / "trivane.ini").string());
    EXPECT_TRUE(contains(out, "desktop/zoom=150")) << result.out;
}

TEST(SettingsCommand, RefusesArguments)
{
    const auto result = runCli({"settings", "extra"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("extra"), std::string::npos) << result.err;
}

} // namespace
