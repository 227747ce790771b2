/*
 * Drives the print window and the direct print call, then judges what they really produce: PDF
 * files turned back into images, saved bitmaps and a grabbed preview. A test builds a fixture with
 * its temporary folder, then a model, then the window, and works the window through child widgets
 * found by name. Printed pages are held against the command-line renderer's picture of the same
 * cell, with some tolerance, so the two drawing paths check each other. Pages count from 1 along
 * the rows, and CellOfPage turns such a number into the column and row the renderer wants.
 */
#include "support/desktop_fixture.h"

#include "core/entita.h"
#include "platform/ui/mvpanel.h"
#include "reports/ui/tisk.h"
#include "support/shell_quote.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <filesystem>

using namespace veltrix;
using veltrix::test::child;
namespace fs = std::filesystem;

namespace {

// The pages of a PDF file as images at 100 dots per inch, one diagram unit a pixel.
std::vector<QImage> rasterise(const fs::path &pdf, const fs::path &folder)
{
    // pdftoppm adds a dash, the page number and .png to this prefix, so page 1 lands in
    // raster-1.png, and the loop below finds it by that name.
    const fs::path prefix = folder / "raster";
    const std::string command =
        "pdftoppm -r 100 -png " + test::shellQuote(pdf.string()) + " " + test::shellQuote(prefix.string());
    // The QVERIFY macros leave with a plain return, which a function with a result can't do, so a
    // failed conversion ends the whole test program through qFatal.
    if (std::system(command.c_str()) != 0)
        qFatal("pdftoppm failed on %s", pdf.c_str());
    std::vector<QImage> pages;
    // The number of pages isn't known beforehand. Images are loaded from number 1 until a file
    // can't be read, which QImage shows as a null image: with two files the missing third ends the
    // loop.
    for (int n = 1;; ++n) {
        const QImage page(QString::fromStdString(prefix.string() + "-" + std::to_string(n) + ".png"));
        if (page.isNull())
            return pages;
        pages.push_back(page.convertToFormat(QImage::Format_Grayscale8));
    }
}

// Grey runs from 0 for black to 255 for white, and anything under 220 counts as drawn, so pale
// edges of smoothed lines are included. A position outside the image is not dark, which lets
// missing() probe past the borders.
bool dark(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 220;
}

// Serves as a floor against blank pages, since two empty pictures would otherwise agree with each
// other.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += dark(image, x, y);
    return count;
}

// The share of dark pixels of `a` with no dark pixel of `b` within three pixels: the drawing of `a`
// missing from `b`, beyond small shifts.
double missing(const QImage &a, const QImage &b)
{
    // Each dark pixel of `a` searches a square of 7 by 7 pixels in `b` and stops at the first hit.
    // With 2000 dark pixels, 100 of them without a partner, the result is 100 / 2000 = 0.05. The
    // measure looks one way, so expectSamePicture takes it in both directions.
    int darkA = 0, unmatched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++darkA;
            bool near = false;
            for (int dy = -3; dy <= 3 && !near; ++dy)
                for (int dx = -3; dx <= 3 && !near; ++dx)
                    near = dark(b, x + dx, y + dy);
            unmatched += !near;
        }
    // A blank `a` gives 1.0, the worst value, so an empty page fails the limits instead of
    // dividing by zero or passing as a perfect match.
    return darkA == 0 ? 1.0 : double(unmatched) / darkA;
}

// The page as `veltrix-cli render` draws it.
QImage rendered(const std::string &model, designer::Point cell, const fs::path &folder)
{
    // The cell is part of the file name, so the pages of one test don't overwrite each other:
    // column 2, row 1 gives render-2-1.png.
    const fs::path out =
        folder / ("render-" + std::to_string(cell.x) + "-" + std::to_string(cell.y) + ".png");
    // Zoom 100 has to match the 100 dots per inch of rasterise(), because the two images are later
    // required to have the same size. The page is passed as column, then row.
    const test::CliResult cli =
        test::runCli({"--typesets", test::kDefinitions, "render", model, "-o", out.string(), "--zoom", "100",
                      "--page", std::to_string(cell.x) + "," + std::to_string(cell.y)});
    if (cli.status != 0)
        qFatal("render failed: %s", cli.err.c_str());
    return QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_Grayscale8);
}

// The Qt Test macros return from this helper and not from the test that called it: the failure is
// recorded and the caller goes on. The sizes are compared first because missing() sets equal
// coordinates against each other.
void expectSamePicture(const QImage &printed, const QImage &render)
{
    QCOMPARE(printed.size(), render.size());
    QVERIFY(darkPixels(render) > 500);
    // Text is measured at the printer's resolution and dashes follow the printer's pen, so boxes
    // come out a few pixels wider and dashes finer than on screen.
    QVERIFY2(missing(render, printed) < 0.10, "the printed page lacks part of the drawing");
    // This direction has the tighter limit. Finer dashes leave gaps where the rendering has ink
    // but add little ink of their own. Of 3000 dark printed pixels, fewer than 90 may lack a
    // partner.
    QVERIFY2(missing(printed, render) < 0.03, "the printed page draws what the drawing lacks");
}

// An entity box at (x, y) of the main diagram.
void addBox(core::tprojekt &project, const char *name, std::int32_t x, std::int32_t y)
{
    core::TEntita *entity = project.AddEntity();
    entity->SetName(name);
    entity->Position = {x, y};
}

// Six boxes side by side: six pages in one row.
std::unique_ptr<core::tprojekt> sixPages()
{
    // Pages are 750 units wide, so x runs 100, 850, 1600 and on to 3850, and each box starts 100
    // units into a page column of its own.
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(80);
    for (int column = 0; column < 6; ++column)
        addBox(*project, "Box", column * 750 + 100, 100);
    return project;
}

// Clicks b_stop (queued, so only a run that processes events sees it) once the progress bar
// reaches the page.
void stopAtPage(reports::Tf_tisk &window, int page)
{
    // The window is the context object of the connection, so the lambda and the button pointer it
    // holds go away with the window. The value must match exactly, so callers have to name a page
    // that the run really reaches.
    auto *stop = child<QPushButton>(window, "b_stop");
    QObject::connect(child<QProgressBar>(window, "ProgressBar1"), &QProgressBar::valueChanged, &window,
                     [stop, page](int value) {
                         if (value == page)
                             QTimer::singleShot(0, stop, &QPushButton::click);
                     });
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. The class has no fields and
// each test builds its own fixture, so no test relies on an earlier one.
class PrintWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void PrintRangeCoversTheUsedPagesRowByRow_data();
    void PrintRangeCoversTheUsedPagesRowByRow();
    void EveryPagePrintsIntoThePdfAsTheDiagramIsDrawn();
    void PrintPagePrintsOnlyTheShownPage();
    void BitmapWidthFollowsTheHeight_data();
    void BitmapWidthFollowsTheHeight();
    void PagesAreSavedAsNumberedBitmaps_data();
    void PagesAreSavedAsNumberedBitmaps();
    void StoppedSavingKeepsThePagesWritten();
    void StoppedPrintWritesNoPdf();
    void PreviewShowsTheCurrentPageAndLeavesTheContextIdle();
    void DirectPrintGoesToTheConfiguredPdfFile();
    void DirectPrintWithoutPrinterOrPdfFileFails();
};

void PrintWindowTest::PrintRangeCoversTheUsedPagesRowByRow_data()
{
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QStringList>("labels");
    // A diagram without boxes still has one page to print.
    QTest::newRow("empty diagram") << 0 << QStringList{"[1,1]"};
    // The range is the rectangle around the used pages, so [3,1] and [2,2] belong to it although
    // no box starts there, while column 1 is left out.
    QTest::newRow("columns 2-3, rows 1-2") << 2 << QStringList{"[2,1]", "[3,1]", "[2,2]", "[3,2]"};
}

void PrintWindowTest::PrintRangeCoversTheUsedPagesRowByRow()
{
    QFETCH(int, boxes);
    QFETCH(QStringList, labels);
    // Declared before the project and the window, so it is destroyed after them and its settings
    // outlive both.
    test::DesktopFixture fixture;
    core::tprojekt project;
    project.InitNewModel(80);
    if (boxes > 0) {
        addBox(project, "Left", 800, 100);    // page [2,1] of 750 x 1000
        addBox(project, "Right", 1600, 1100); // page [3,2]
    }
    reports::Tf_tisk window(project, nullptr);
    QCOMPARE(window.pageCount, int(labels.size()));
    auto *label = child<QLabel>(window, "Label1");
    auto *previous = child<QPushButton>(window, "b_prevpage");
    auto *next = child<QPushButton>(window, "b_nextpage");
    for (int page = 1; page <= labels.size(); ++page) {
        QCOMPARE(window.currentPage, page);
        QCOMPARE(label->text(), labels[page - 1]);
        QCOMPARE(previous->isEnabled(), page != 1);
        QCOMPARE(next->isEnabled(), page != labels.size());
        // On the last page this button is disabled and Qt ignores the click, so currentPage has to
        // stay where it is, as checked after the loop.
        next->click();
    }
    QCOMPARE(window.currentPage, int(labels.size()));
}

void PrintWindowTest::EveryPagePrintsIntoThePdfAsTheDiagramIsDrawn()
{
    test::DesktopFixture fixture;
    // The setting says colour while the box in the window is cleared below. Only because the two
    // differ can the check at the end tell a restored setting from one overwritten by the window's
    // choice.
    fixture.settings.printcolor = true;
    auto project = fixture.example("showcase");
    const fs::path pdf = fixture.dir.path() / "showcase.pdf";
    reports::Tf_tisk window(*project, nullptr);
    window.SetPdfFile(QString::fromStdString(pdf.string()));
    child<QCheckBox>(window, "ch_printcolor")->setChecked(false);
    child<QPushButton>(window, "b_printall")->click();

    // One information message is expected after a print through the window, whereas
    // PrintDiagramDirect, tested further down, is expected to leave none.
    QCOMPARE(fixture.reporter.count(core::MessageKind::Information), std::size_t(1));
    const std::vector<QImage> pages = rasterise(pdf, fixture.dir.path());
    QCOMPARE(int(pages.size()), window.pageCount);
    // With a single page the loop could not show that the drawing moves on from cell to cell.
    QVERIFY(window.pageCount >= 2);
    for (int n = 1; n <= window.pageCount; ++n)
        expectSamePicture(pages[n - 1],
                          rendered(test::exampleModel("showcase"), window.CellOfPage(n), fixture.dir.path()));
    // The drawing state is idle again and the colour setting is back.
    designer::tgraphcontext2 &context = window.Context();
    QVERIFY(!context.printing);
    QCOMPARE(int(context.mappingMode), int(platform::kMapAnisotropic));
    QCOMPARE(context.pageColumn, 1);
    QCOMPARE(context.pageRow, 1);
    QVERIFY(fixture.settings.printcolor);
    // Printing reads the model and must not mark it as changed.
    QVERIFY(!project->changed);
    QVERIFY(child<QPushButton>(window, "b_printall")->isEnabled());
}

void PrintWindowTest::PrintPagePrintsOnlyTheShownPage()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("showcase");
    const fs::path pdf = fixture.dir.path() / "page.pdf";
    reports::Tf_tisk window(*project, nullptr);
    window.SetPdfFile(QString::fromStdString(pdf.string()));
    // The window first moves to page 2 and then prints what it shows. The PDF holds a single page,
    // so pages[0] is compared with the cell of page 2, and a print of page 1 would not match.
    child<QPushButton>(window, "b_nextpage")->click();
    child<QPushButton>(window, "b_printpage")->click();
    const std::vector<QImage> pages = rasterise(pdf, fixture.dir.path());
    QCOMPARE(pages.size(), std::size_t(1));
    expectSamePicture(pages[0],
                      rendered(test::exampleModel("showcase"), window.CellOfPage(2), fixture.dir.path()));
}

void PrintWindowTest::BitmapWidthFollowsTheHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("synchro");
    QTest::addColumn<QString>("widthText");
    QTest::addColumn<int>("width");
    QTest::newRow("1000 high") << 1000 << true << "" << 750;
    QTest::newRow("500 high") << 500 << true << "" << 375;
    // The width keeps the page's ratio of 750 to 1000 and drops the fraction: 333 * 3 / 4 is
    // 249.75 and becomes 249.
    QTest::newRow("333 high, cut down") << 333 << true << "" << 249;
    QTest::newRow("own width") << 333 << false << "77" << 77;
}

void PrintWindowTest::BitmapWidthFollowsTheHeight()
{
    QFETCH(int, height);
    QFETCH(bool, synchro);
    QFETCH(QString, widthText);
    QFETCH(int, width);
    test::DesktopFixture fixture;
    core::tprojekt project;
    project.InitNewModel(80);
    reports::Tf_tisk window(project, nullptr);
    // The order matters for the "own width" row: synchronising is switched off, 77 is typed, and
    // the height comes last, so a change of height must leave the typed width alone.
    child<QCheckBox>(window, "ch_synchro")->setChecked(synchro);
    if (!synchro)
        child<QLineEdit>(window, "spin2")->setText(widthText);
    child<QSpinBox>(window, "Spin1")->setValue(height);
    QVERIFY(window.SyncBitmapSize());
    QCOMPARE(window.bitmapHeight, height);
    QCOMPARE(window.bitmapWidth, width);
    QCOMPARE(child<QLineEdit>(window, "spin2")->isEnabled(), !synchro);
}

void PrintWindowTest::PagesAreSavedAsNumberedBitmaps_data()
{
    QTest::addColumn<QString>("slash");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::newRow("folder without slash") << "" << 400 << 300;
    QTest::newRow("folder with slash") << "/" << 400 << 300;
    // A size of zero is expected to give a bitmap of one by one pixel for each page, not a missing
    // file or an error.
    QTest::newRow("no height") << "" << 0 << 0;
}

void PrintWindowTest::PagesAreSavedAsNumberedBitmaps()
{
    QFETCH(QString, slash);
    QFETCH(int, height);
    QFETCH(int, width);
    test::DesktopFixture fixture;
    auto project = fixture.example("showcase");
    reports::Tf_tisk window(*project, nullptr);
    child<QLineEdit>(window, "e_cesta")->setText(QString::fromStdString(fixture.dir.path().string()) + slash);
    // The trailing blank is part of the name, so page 1 is saved as "sheet 1.bmp".
    child<QLineEdit>(window, "e_file")->setText(QStringLiteral("sheet "));
    child<QCheckBox>(window, "ch_synchro")->setChecked(false);
    child<QLineEdit>(window, "spin2")->setText(QString::number(width));
    child<QSpinBox>(window, "Spin1")->setValue(height);
    child<QPushButton>(window, "b_save")->click();

    QVERIFY(fixture.reporter.entries.empty());
    for (int n = 1; n <= window.pageCount; ++n) {
        const QImage page(
            QString::fromStdString((fixture.dir.path() / ("sheet " + std::to_string(n) + ".bmp")).string()),
            "BMP");
        QVERIFY(!page.isNull());
        QCOMPARE(page.size(), QSize(std::max(width, 1), std::max(height, 1)));
        // A bitmap of one pixel has no room for 50 dark ones, so ink is looked for just at real
        // sizes.
        if (height > 0)
            QVERIFY(darkPixels(page.convertToFormat(QImage::Format_Grayscale8)) > 50);
    }
    // A loop that ran one page too far would leave this file behind.
    QVERIFY(!fs::exists(fixture.dir.path() / ("sheet " + std::to_string(window.pageCount + 1) + ".bmp")));
    QVERIFY(child<QPushButton>(window, "b_save")->isEnabled());
}

void PrintWindowTest::StoppedSavingKeepsThePagesWritten()
{
    test::DesktopFixture fixture;
    auto project = sixPages();
    reports::Tf_tisk window(*project, nullptr);
    QCOMPARE(window.pageCount, 6);
    child<QLineEdit>(window, "e_cesta")->setText(QString::fromStdString(fixture.dir.path().string()));
    // No file name is typed in this test, so the window's own default applies and the files are
    // page1.bmp, page2.bmp and so on.
    stopAtPage(window, 2);
    child<QPushButton>(window, "b_save")->click();
    int written = 0;
    for (int n = 1; n <= 6; ++n)
        written += fs::exists(fixture.dir.path() / ("page" + std::to_string(n) + ".bmp"));
    // The stop comes at page 2 of 6: the two pages reached stay on disk and the other four are
    // never written.
    QCOMPARE(written, 2);
    QVERIFY(!child<QPushButton>(window, "b_stop")->isEnabled());
}

void PrintWindowTest::StoppedPrintWritesNoPdf()
{
    test::DesktopFixture fixture;
    auto project = sixPages();
    const fs::path pdf = fixture.dir.path() / "stopped.pdf";
    reports::Tf_tisk window(*project, nullptr);
    window.SetPdfFile(QString::fromStdString(pdf.string()));
    stopAtPage(window, 3);
    // Called directly instead of through the button, because the result matters here: a stopped
    // run has to return false.
    QVERIFY(!window.PrintPages(0));
    QVERIFY(!fs::exists(pdf));
    QVERIFY(fixture.reporter.entries.empty());
    // Nothing else was put into the folder, so this also catches a temporary file left beside the
    // PDF.
    QVERIFY(fs::is_empty(fixture.dir.path()));
    QVERIFY(!window.Context().printing);
    QVERIFY(child<QPushButton>(window, "b_printall")->isEnabled());
}

void PrintWindowTest::PreviewShowsTheCurrentPageAndLeavesTheContextIdle()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("showcase");
    reports::Tf_tisk window(*project, nullptr);
    auto *preview = window.findChild<TMvpanel *>("Mvpanel1");
    QVERIFY(preview);
    // Half of 750 by 1000 in both directions, so the panel has the shape of a page. grab() paints
    // the widget without a visible window.
    preview->resize(375, 500);
    const QImage first = preview->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    child<QPushButton>(window, "b_nextpage")->click();
    const QImage second = preview->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(darkPixels(first) > 200);
    QVERIFY(darkPixels(second) > 100);
    QVERIFY(first != second);
    designer::tgraphcontext2 &context = window.Context();
    // Page 2 has just been painted at a reduced size, yet the context must be back on column 1
    // afterwards, or later users of it would start from the preview's page.
    QCOMPARE(context.pageColumn, 1);
    QCOMPARE(context.viewportExtX, context.windowExtX); // the view's zoom of 100 again
    QVERIFY(!context.printing);
}

void PrintWindowTest::DirectPrintGoesToTheConfiguredPdfFile()
{
    test::DesktopFixture fixture;
    const fs::path pdf = fixture.dir.path() / "direct.pdf";
    // PrintDiagramDirect gets no path as an argument, so the settings file has to be in place
    // before the call to lead the output to this PDF.
    fixture.dir.write("veltrix.ini", "[printer]\nprintcolor=1\n\n[Print]\npdffile=" + pdf.string() + "\n");
    auto project = fixture.example("showcase");
    QVERIFY(reports::PrintDiagramDirect(*project));
    QVERIFY(fixture.reporter.entries.empty());
    QCOMPARE(rasterise(pdf, fixture.dir.path()).size(), std::size_t(2));
}

void PrintWindowTest::DirectPrintWithoutPrinterOrPdfFileFails()
{
    // With a printer installed the call might really print, and the failure under test would not
    // occur.
    if (reports::PrinterInstalled())
        QSKIP("this machine has a printer");
    test::DesktopFixture fixture;
    fixture.dir.write("veltrix.ini", "[Print]\npdffile=\n");
    auto project = fixture.example("showcase");
    QVERIFY(!reports::PrintDiagramDirect(*project));
    QCOMPARE(fixture.reporter.count(core::MessageKind::Error), std::size_t(1));
    // The message has to name the key that is to be filled in. Reading front() is fine here
    // because a wrong count has already left the test in the line before.
    QVERIFY(fixture.reporter.entries.front().text.find("pdffile") != std::string::npos);
}

// Writes a main() that creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PrintWindowTest)
#include "print_window_test.moc"
