#include "platform/ansi_text.h"
#include "platform/export_document.h"
#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

namespace veltrix::test {

using platform::Point;
using platform::RecordedOp;
using platform::RecordingCanvas;

TEST(Canvas, AnisotropicMappingRoundsHalvesToEven)
{
    RecordingCanvas canvas;
    canvas.SetMapMode(platform::kMapAnisotropic);
    canvas.SetWindowExt(100, 100);
    canvas.SetViewportExt(50, 50);
    const struct
    {
        std::int32_t logical, device;
    } cases[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}, {-3, -2}, {-5, -2}, {200, 100}};
    for (const auto &c : cases)
        EXPECT_EQ(canvas.ToDevice(Point{c.logical, c.logical}), (Point{c.device, c.device})) << c.logical;
}

TEST(Canvas, HighEnglishMappingTurnsTheYAxisUpwards)
{
    RecordingCanvas canvas;
    canvas.pixelsPerInch = 600;
    canvas.SetMapMode(platform::kMapHiEnglish);
    // A thousandth of an inch at 600 pixels per inch; y grows upwards.
    EXPECT_EQ(canvas.ToDevice(Point{1000, -2000}), (Point{600, 1200}));
    canvas.Rectangle(0, 0, 1000, -1000);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].ToString(), "Rectangle 0,0 600,600");
}

TEST(Canvas, TextIsMeasuredInLogicalUnitsOfTheMapping)
{
    RecordingCanvas canvas;
    canvas.SetMapMode(platform::kMapAnisotropic);
    canvas.SetWindowExt(100, 100);
    canvas.SetViewportExt(200, 200);
    EXPECT_EQ(canvas.TextWidth("abcd"), 12);
    EXPECT_EQ(canvas.TextHeight("abcd"), 6); // 6.5 rounds to even
}

TEST(Canvas, LinesRunFromTheCurrentPositionAndRecordThePen)
{
    RecordingCanvas canvas;
    canvas.pen = {platform::kRed, platform::PenStyle::Dash, platform::PenMode::NotXor, 1};
    canvas.MoveTo(1, 2);
    canvas.LineTo(3, 4);
    canvas.LineTo(5, 6);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].ToString(), "Line 1,2 3,4");
    EXPECT_EQ(canvas.ops[1].ToString(), "Line 3,4 5,6");
    EXPECT_EQ(canvas.ops[1].pen.mode, platform::PenMode::NotXor);
    EXPECT_EQ(canvas.ops[1].pen.style, platform::PenStyle::Dash);
}

TEST(Canvas, UnsupportedMappingModeIsRefused)
{
    EXPECT_THROW(RecordingCanvas().SetMapMode(7), std::invalid_argument);
}

TEST(Canvas, SystemColoursResolveToTheClassicScheme)
{
    EXPECT_EQ(platform::ToRgb(platform::kRed), 0xFF0000u);
    EXPECT_EQ(platform::ToRgb(platform::kBlue), 0x0000FFu);
    EXPECT_EQ(platform::ToRgb(platform::SystemColour(5)), 0xFFFFFFu);
    EXPECT_EQ(platform::ToRgb(platform::SystemColour(1)), 0x3A6EA5u);
    EXPECT_EQ(platform::ToRgb(platform::SystemColour(999)), 0u);
}

TEST(Canvas, WindowsCentralEuropeanTextBecomesUnicode)
{
    EXPECT_EQ(platform::FromAnsi("\x8A\x9E\xE8\xF8 \x80"), QString::fromUtf8("Šžčř €"));
    EXPECT_EQ(platform::FromAnsi("plain"), QString("plain"));
}

TEST(Canvas, EveryCodePageByteSurvivesTheWayToUnicodeAndBack)
{
    std::string all;
    for (int byte = 1; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    EXPECT_EQ(platform::ToAnsi(platform::FromAnsi(all)), all);
    // Outside the code page, one mark per character, also beyond the 16-bit range.
    EXPECT_EQ(platform::ToAnsi(QString::fromUtf8("a\u00e5\u4e2d\U0001F600z")), "a???z");
}

TEST(PainterCanvas, FigureDrawnTwiceInNotXorLeavesTheImageAsItWas)
{
    platform::ImageCanvas canvas(40, 40, platform::kWhite);
    canvas.brush = {platform::kRed, platform::BrushStyle::Solid};
    canvas.Rectangle(5, 5, 20, 20);
    const QImage before = canvas.image.copy();
    canvas.pen.mode = platform::PenMode::NotXor;
    canvas.brush.style = platform::BrushStyle::Clear;
    for (int pass = 0; pass < 2; ++pass) {
        canvas.MoveTo(2, 2);
        canvas.LineTo(30, 2);
        canvas.LineTo(30, 30);
        canvas.LineTo(2, 30);
        canvas.LineTo(2, 2);
        canvas.MoveTo(0, 0);
        canvas.LineTo(39, 25);
        if (pass == 0) {
            EXPECT_NE(canvas.image, before);
        }
    }
    EXPECT_EQ(canvas.image, before);
}

TEST(PainterCanvas, RectangleCoversLeftTopAndExcludesRightBottom)
{
    platform::ImageCanvas canvas(20, 20, platform::kWhite);
    canvas.brush = {platform::kBlue, platform::BrushStyle::Solid};
    canvas.Rectangle(2, 3, 10, 12);
    const QImage &image = canvas.image;
    EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 11), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 11), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 12), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 6), qRgb(0, 0, 255));
}

TEST(PainterCanvas, TextWithASolidBrushFillsItsCell)
{
    platform::ImageCanvas canvas(100, 40, platform::kWhite);
    canvas.font.height = 11;
    canvas.brush = {platform::kBlack, platform::BrushStyle::Solid};
    canvas.font.colour = platform::kWhite;
    const std::int32_t width = canvas.TextWidth("Title");
    const std::int32_t height = canvas.TextHeight("Title");
    EXPECT_GT(width, 10);
    EXPECT_GE(height, 11);
    canvas.TextOut(5, 5, "Title");
    EXPECT_EQ(canvas.image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.image.pixel(5 + width - 1, 5 + height - 1), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.image.pixel(5 + width + 1, 5), qRgb(255, 255, 255));
}

TEST(ExportDocument, FormatFollowsTheExtension)
{
    EXPECT_EQ(platform::ExportFormatOfFile("a/b.PNG"), platform::ExportFormat::Png);
    EXPECT_EQ(platform::ExportFormatOfFile("b.svg"), platform::ExportFormat::Svg);
    EXPECT_EQ(platform::ExportFormatOfFile("b.pdf"), platform::ExportFormat::Pdf);
    EXPECT_EQ(platform::ExportFormatOfFile("b.bmp"), std::nullopt);
    EXPECT_EQ(platform::ExportFormatOfFile("noextension"), std::nullopt);
}

TEST(ExportDocument, UnwritableFileIsReportedWithItsName)
{
    for (const char *name : {"/nonexistent-dir/x.png", "/nonexistent-dir/x.svg", "/nonexistent-dir/x.pdf"}) {
        try {
            platform::ExportDocument document(name, *platform::ExportFormatOfFile(name), 10, 10,
                                              platform::kWhite);
            document.Finish();
            ADD_FAILURE() << name;
        } catch (const platform::ExportError &error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos);
        }
    }
}

} // namespace veltrix::test
