#include "support/run_cli.h"
#include "support/saved_sample_model.h"

#include <gtest/gtest.h>

using namespace veltrix::core;
using veltrix::test::runCli;

namespace {

class RenderCommand : public veltrix::test::SavedSampleModel
{
protected:
    veltrix::test::CliResult Render(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--typesets", dfa, "render", model});
        return runCli(args);
    }
};

} // namespace

TEST_F(RenderCommand, WritesEachFormatByTheFileExtension)
{
    for (const auto &[name, start] :
         {std::pair{"shop.png", std::string("\x89PNG")}, std::pair{"shop.svg", std::string("<?xml")},
          std::pair{"shop.pdf", std::string("%PDF-")}}) {
        const auto result = Render({"-o", (dir.path() / name).string(), "--zoom", "150", "--depth", "3"});
        ASSERT_EQ(result.status, 0) << name << ": " << result.err;
        EXPECT_EQ(dir.read(name).substr(0, start.size()), start) << name;
    }
}

TEST_F(RenderCommand, WithoutAnOutputNameWritesAPngBesideTheModel)
{
    const auto result = Render({"--physical"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("shop.png").substr(0, 4), "\x89PNG");
}

TEST_F(RenderCommand, AllPagesAreNumberedFromOne)
{
    const auto result = Render({"-o", (dir.path() / "page.png").string(), "--all-pages"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("page1.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(Render({"-o", (dir.path() / "one.pdf").string(), "--page", "1,1"}).status, 0);
    EXPECT_EQ(dir.read("one.pdf").substr(0, 5), "%PDF-");
}

struct RenderFailure
{
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *message;
};

class RenderFailures : public RenderCommand, public testing::WithParamInterface<RenderFailure>
{
};

TEST_P(RenderFailures, AreReportedWithTheirStatus)
{
    std::vector<std::string> args;
    for (const std::string &arg : GetParam().args)
        args.push_back(arg == "{dir}" ? dir.path().string() : arg);
    const auto result = Render(args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    RenderCommand, RenderFailures,
    testing::Values(
        RenderFailure{"DepthOutOfRange", {"--depth", "4"}, 2, "--depth takes a number from 0 to 3"},
        RenderFailure{"ZoomNotANumber", {"--zoom", "big"}, 2, "--zoom"},
        RenderFailure{"PageWithoutRow", {"--page", "2"}, 2, "--page takes a column and a row"},
        RenderFailure{"PageAndAllPages", {"--page", "1,1", "--all-pages"}, 2, "exclude each other"},
        RenderFailure{"UnknownFormat", {"-o", "x.bmp"}, 2, ".png, .svg or .pdf"},
        RenderFailure{"UnknownOption", {"--colour"}, 2, "unknown option --colour"},
        RenderFailure{"UnknownSubmodel", {"--submodel", "Nowhere"}, 1, "no submodel Nowhere"},
        RenderFailure{"UnwritableTarget", {"-o", "/nonexistent-dir/x.png"}, 1, "/nonexistent-dir/x.png"}),
    [](const auto &test) { return std::string(test.param.name); });
