#include "example_model.h"
#include "support/file_limits.h"
#include "support/temp_dir.h"

#include "designer/diagram_export.h"
#include "designer/graph_entita.h"
#include "platform/export_document.h"
#include "platform/painter_canvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace veltrix::test {

namespace fs = std::filesystem;
using designer::DiagramView;

// Pixels whose colour differs by more than a little, as a share of all pixels; fonts may be
// rasterised slightly differently from one machine to the next.
double DifferingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++differing;
        }
    return static_cast<double>(differing) / (a.width() * a.height());
}

class RenderTest : public ::testing::Test, public ModelFixture
{
protected:
    RenderTest() { FillExampleModel(*project); }

    DiagramView &View()
    {
        view.LoadViewSettings();
        return view;
    }

    std::string OutPath(const std::string &name) const { return (dir.path() / name).string(); }

    platform::ImageCanvas measuring{1, 1, platform::kWhite};
    std::unique_ptr<core::tprojekt> project = NewProject();
    DiagramView view{*project, measuring};
    TempDir dir;
};

TEST_F(RenderTest, ExampleModelRendersLikeTheGoldenImage)
{
    const std::string out = OutPath("example.png");
    designer::ExportDiagram(View(), out);
    const QImage rendered(QString::fromStdString(out));
    ASSERT_FALSE(rendered.isNull());
    const std::string golden = std::string(VELTRIX_TEST_DATA) + "/diagrams/example.png";
    if (std::getenv("VELTRIX_UPDATE_GOLDEN"))
        fs::copy_file(out, golden, fs::copy_options::overwrite_existing);
    const QImage expected(QString::fromStdString(golden));
    ASSERT_FALSE(expected.isNull()) << golden;
    EXPECT_EQ(rendered.size(), expected.size());
    EXPECT_LT(DifferingShare(rendered.convertToFormat(QImage::Format_RGB32),
                             expected.convertToFormat(QImage::Format_RGB32)),
              0.005);
}

TEST_F(RenderTest, BoxesLandWhereTheModelPutsThem)
{
    const std::string out = OutPath("zoomed.png");
    View().ApplyZoom(200);
    designer::ExportDiagram(view, out);
    const QImage image(QString::fromStdString(out));
    // CUSTOMER at (40,40) is drawn at (80,80) with a black outline, two pixels wide at this
    // zoom, and a light yellow fill.
    EXPECT_EQ(image.pixel(80, 90), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(79, 90), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(78, 90), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(83, 180), qRgb(0xFF, 0xFF, 0xE0));
    // The box's shadow lies 4 units below and right.
    const auto &box = *dynamic_cast<designer::tgraph_entita *>(view.context.boxes.Items(1));
    EXPECT_EQ(image.pixel(2 * (box.left + box.width) + 4, 2 * (box.top + box.height) + 4), qRgb(0, 0, 0));
}

TEST_F(RenderTest, SvgAndPdfAreWrittenByTheirExtension)
{
    const std::string svg = OutPath("example.svg");
    const std::string pdf = OutPath("example.pdf");
    designer::ExportDiagram(View(), svg);
    designer::ExportDiagram(view, pdf);
    const std::string svgText = dir.read("example.svg");
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    EXPECT_NE(svgText.find("CUSTOMER"), std::string::npos);
    EXPECT_NE(svgText.find("IX_CUSTOMER_NAME"), std::string::npos);
    EXPECT_EQ(dir.read("example.pdf").substr(0, 5), "%PDF-");
    EXPECT_THROW(designer::ExportDiagram(view, OutPath("example.bmp")), platform::ExportError);
}

TEST_F(RenderTest, AnImageThatCannotBeWrittenWholeLeavesThePreviousFile)
{
    for (const char *name : {"old.png", "old.svg", "old.pdf"}) {
        dir.write(name, "previous");
        {
            // Room for a few bytes only, as on a full disk.
            FileSizeLimit full(64);
            EXPECT_THROW(designer::ExportDiagram(View(), OutPath(name)), platform::ExportError) << name;
        }
        EXPECT_EQ(dir.read(name), "previous") << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST_F(RenderTest, PagesAreNumberedRowByRowOverThePrintRange)
{
    // Boxes over page columns 2 and 3 and page rows 1 and 2; no stamp or note.
    project->submodelItems.Clear();
    for (core::TEntita *entity : project->entities)
        entity->Position = {800, 100};
    project->entities.Items(0)->Position = {1600, 1200};
    View();
    const std::vector<designer::Point> cells = designer::PrintRangeCells(view.context);
    EXPECT_EQ(cells, (std::vector<designer::Point>{{2, 1}, {3, 1}, {2, 2}, {3, 2}}));

    const std::vector<std::string> written = designer::ExportAllPages(view, OutPath("page.png"));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(fs::path(written[0]).filename(), "page1.png");
    EXPECT_EQ(fs::path(written[3]).filename(), "page4.png");
    const QImage first(QString::fromStdString(written[0]));
    EXPECT_EQ(first.size(), QSize(750, 1000));
    // The first entity's box on page [3,2] starts at (1600 - 1500, 1200 - 1000).
    const QImage last(QString::fromStdString(written[3]));
    EXPECT_EQ(last.pixel(100, 205), qRgb(0, 0, 0));
    // Printed without colour: white boxes.
    EXPECT_EQ(last.pixel(103, 240), qRgb(255, 255, 255));
    EXPECT_EQ(view.context.pageColumn, 1);
    EXPECT_FALSE(view.context.printing);
    EXPECT_EQ(view.context.windowExtX, 100);

    // Settling the layout once for all pages draws each page as its own export does.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        designer::ExportPage(view, OutPath("single.png"), cells[i]);
        EXPECT_EQ(QImage(QString::fromStdString(written[i])), QImage(OutPath("single.png").c_str()))
            << "page " << i + 1;
    }
}

TEST_F(RenderTest, EmptyDiagramIsOnePage)
{
    project->entities.Clear();
    project->relations.Clear();
    project->submodelItems.Clear();
    View();
    EXPECT_EQ(designer::PrintRangeCells(view.context), (std::vector<designer::Point>{{1, 1}}));
    designer::ExportPage(view, OutPath("single.pdf"), {1, 1});
    EXPECT_EQ(dir.read("single.pdf").substr(0, 5), "%PDF-");
}

struct FarPlacement
{
    const char *name;
    std::int32_t x, y, zoom;
    const char *message; // what the error says
};

class FarPlacements : public RenderTest, public testing::WithParamInterface<FarPlacement>
{
};

// Boxes far out or at a large zoom make pictures no export may draw: an error names the size (or
// the coordinate), nothing is written, and it comes before any memory is taken for the picture.
TEST_P(FarPlacements, AreRefusedWithTheSize)
{
    project->submodelItems.Clear();
    project->entities.Items(0)->Position = {GetParam().x, GetParam().y};
    View().ApplyZoom(GetParam().zoom);
    try {
        designer::ExportDiagram(view, OutPath("far.png"));
        ADD_FAILURE() << "an export was written";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(OutPath("far.png")));
}

INSTANTIATE_TEST_SUITE_P(
    RenderTest, FarPlacements,
    testing::Values(FarPlacement{"FarOut", 30000, 30000, 100, "larger than an export may be"},
                    FarPlacement{"LargeZoom", 3000, 3000, 1000, "larger than an export may be"},
                    FarPlacement{"NearTheIntegerLimit", 2147483000, 2147483000, 100,
                                 "larger than an export may be"},
                    FarPlacement{"NearTheLowerLimit", -2147483000, 10, 100, "larger than an export may be"}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(RenderTest, BoxesLeftOfTheOriginAreInTheWholeDiagram)
{
    project->submodelItems.Clear();
    for (core::TEntita *entity : project->entities)
        entity->Position = {-400, 50};
    View();
    designer::ExportDiagram(view, OutPath("left.png"));
    const QImage image(OutPath("left.png").c_str());
    ASSERT_FALSE(image.isNull());
    // The boxes' left edge lies one margin in from the picture's left side.
    int outlined = 0;
    for (int y = 0; y < image.height(); ++y)
        outlined += image.pixel(40, y) == qRgb(0, 0, 0);
    EXPECT_GT(outlined, 10);

    try {
        designer::ExportAllPages(view, OutPath("page.png"));
        ADD_FAILURE() << "pages were written";
    } catch (const designer::DiagramError &error) {
        EXPECT_NE(std::string(error.what()).find("left of or above the first page"), std::string::npos)
            << error.what();
    }
}

// An export borrows the drawing context for a while and gives it back as it was, also when
// writing the file fails.
TEST_F(RenderTest, AnExportLeavesTheDrawingContextAsItWas)
{
    designer::tgraphcontext &context = View().context;
    context.visibleRect = {5, 6, 700, 800};
    const auto state = [&] {
        return std::tuple(context.canvas, context.visibleRect, context.windowExtX, context.windowExtY,
                          context.viewportExtX, context.viewportExtY, context.pageColumn, context.pageRow,
                          context.printing, context.mappingMode);
    };
    const auto before = state();
    designer::ExportDiagram(view, OutPath("whole.svg"));
    EXPECT_TRUE(state() == before) << "after a whole-diagram export";
    designer::ExportPage(view, OutPath("page.png"), {1, 1});
    EXPECT_TRUE(state() == before) << "after a page";
    EXPECT_THROW(designer::ExportPage(view, "/nonexistent-dir/page.png", {1, 1}), platform::ExportError);
    EXPECT_TRUE(state() == before) << "after a failed page";
    EXPECT_THROW(designer::ExportDiagram(view, "/nonexistent-dir/whole.png"), platform::ExportError);
    EXPECT_TRUE(state() == before) << "after a failed export";
}

} // namespace veltrix::test
