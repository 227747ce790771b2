/*
 * Shows a window that previews a diagram page by page, prints it to a printer or a PDF file and
 * saves its pages as bitmaps. It draws through a view of its own, m_view, which copies the display
 * options of the view on screen when there is one. ComputePages() reduces the print range to its
 * corner cells, and CellOfPage() turns a page number into a cell for preview, printing and saving
 * alike. Preview and printing change the same drawing context, so ContextState puts it back after
 * each. Long runs hold a Busy object and call pageDone() after a page, which handles waiting
 * events and reports whether to stop.
 */
#include "reports/ui/tisk.h"

#include "core/atomic_file.h"
#include "core/file_read.h"
#include "core/inifile.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "core/tglobal.h"
#include "designer/diagram_export.h"
#include "platform/local_text.h"
#include "platform/ui/mvpanel.h"
#include "platform/ui/named.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace veltrix::reports {

namespace {

// Puts a drawing context back into its idle state (mapping, extents, page, printing flag) when it
// goes, also when drawing ended with an error.
class ContextState
{
public:
    // Saves the extents and the printing flag, so it must be created before the caller changes
    // them. The mapping mode and the page cell are not saved: the destructor sets them to fixed
    // idle values.
    explicit ContextState(designer::tgraphcontext &context)
        : m_context(context), m_windowExtX(context.windowExtX), m_windowExtY(context.windowExtY),
          m_viewportExtX(context.viewportExtX), m_viewportExtY(context.viewportExtY),
          m_printing(context.printing)
    {
    }
    ~ContextState()
    {
        m_context.windowExtX = m_windowExtX;
        m_context.windowExtY = m_windowExtY;
        m_context.viewportExtX = m_viewportExtX;
        m_context.viewportExtY = m_viewportExtY;
        m_context.mappingMode = platform::kMapAnisotropic;
        m_context.pageColumn = 1;
        m_context.pageRow = 1;
        m_context.printing = m_printing;
        // Recalc() runs last, when all fields are back. Its error has to be caught here, since an
        // exception leaving a destructor ends the program.
        try {
            m_context.Recalc();
        } catch (const designer::DiagramError &) {
            // The extents are back; the next drawing measures again and reports its own error.
        }
    }
    ContextState(const ContextState &) = delete;
    ContextState &operator=(const ContextState &) = delete;

private:
    designer::tgraphcontext &m_context;
    std::int32_t m_windowExtX, m_windowExtY, m_viewportExtX, m_viewportExtY;
    bool m_printing;
};

// The printcolor setting takes the window's choice for one print and gets its value back after it.
class PrintColour
{
public:
    // The stored value is taken in the initialiser list, which runs before the body overwrites the
    // setting.
    explicit PrintColour(bool colour) : m_stored(core::Global().printcolor)
    {
        core::Global().printcolor = colour;
    }
    ~PrintColour() { core::Global().printcolor = m_stored; }
    PrintColour(const PrintColour &) = delete;
    PrintColour &operator=(const PrintColour &) = delete;

private:
    bool m_stored;
};

// Gives the printable area in device pixels together with the resolution for both axes. An area of
// 8 by 10 inches at 600 dots per inch becomes 4800 by 6000 pixels. An empty area or a resolution
// of zero yields no page, which keeps useless sizes out of the page computation.
std::optional<designer::PrinterPage> pageOf(const QPrinter &printer)
{
    const int resolution = printer.resolution();
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    if (resolution <= 0 || paint.isEmpty())
        return std::nullopt;
    return designer::PrinterPage{paint.width(), paint.height(), resolution, resolution};
}

} // namespace

// Loads the settings file at each call, so a changed entry counts for the next print. An empty
// result means that no PDF file is configured; the trimming makes an entry of blanks count as
// empty too.
QString ConfiguredPdfFile()
{
    const std::string &file = core::Global().settingsFile;
    if (file.empty())
        return {};
    try {
        return platform::FromLocal(core::Trim(core::IniFile::Load(file).ReadString("Print", "pdffile", {})));
    } catch (const core::IniError &) {
        // An unreadable settings file gives every setting its default, this one too.
        return {};
    }
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The window's commands are disabled and b_stop enabled while pages are printed or saved.
class Tf_tisk::Busy
{
public:
    // The destructor's setBusy(false) also calls ShowPage(), so a ContextState used in the run
    // should be gone by then and the preview finds the context idle.
    explicit Busy(Tf_tisk &window) : m_window(window) { m_window.setBusy(true); }
    ~Busy() { m_window.setBusy(false); }
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    Tf_tisk &m_window;
};

// m_view gets a canvas of one pixel because the real output goes to canvases handed over later by
// the preview, the printing and the saving. The order in the body matters: the display options
// come first, then the printerPage callback, then the page size that depends on it, then the
// controls, which FormCreate() and ComputePages() both use.
Tf_tisk::Tf_tisk(core::tprojekt &project, const designer::DiagramView *shown, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_measuring(1, 1, platform::kWhite),
      m_view(project, m_measuring)
{
    setObjectName(QStringLiteral("f_tisk"));
    setWindowTitle(tr("Print"));
    // m_printer stays null when no printer is installed, so code that uses it has to check it
    // first.
    if (PrinterInstalled())
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    // The stored view settings are the starting point. They stay in force when no view is passed,
    // as in direct printing; otherwise the options of the shown view replace them below.
    m_view.LoadViewSettings();
    if (shown) {
        designer::tgraphcontext2 &mine = m_view.context;
        const designer::tgraphcontext2 &screen = shown->context;
        mine.physicalView = screen.physicalView;
        mine.showIndexes = screen.showIndexes;
        mine.showRelationNames = screen.showRelationNames;
        mine.fullRoleNames = screen.fullRoleNames;
        mine.straightLines = screen.straightLines;
        mine.colourAttributes = screen.colourAttributes;
        mine.displayDepth = screen.displayDepth;
        mine.SetShadow(screen.shadowsOn);
        m_view.ApplyZoom(shown->zoom);
        // Rebuilding comes after the options, shadow and zoom are copied, so that it works with
        // their final values.
        m_view.Rebuild();
    }
    // Pages follow the printer's page; a PDF page is the page of no printer.
    m_view.context.printerPage = [this]() -> std::optional<designer::PrinterPage> {
        // The conditions are tested when the callback runs, not when it is set, so it follows
        // later changes to the printer's page and to the configured PDF file.
        if (!m_printer || !m_pdfFile.isEmpty() || !ConfiguredPdfFile().isEmpty())
            return std::nullopt;
        return pageOf(*m_printer);
    };
    m_view.context.ComputePageSize();
    buildControls();
    FormCreate();
    ComputePages();
}

// Defined here because deleting m_printer needs the complete QPrinter type.
Tf_tisk::~Tf_tisk() = default;

void Tf_tisk::buildControls()
{
    auto *top = new QVBoxLayout(this);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    top->setMenuBar(MainMenu1);
    QMenu *printMenu = MainMenu1->addMenu(tr("&Print"));
    Tisk1 = printMenu->menuAction();
    Tisk1->setObjectName(QStringLiteral("Tisk1"));
    // Adds an entry at the end of the menu, so the order of the calls below is the order on
    // screen.
    const auto item = [&](const char *name, const QString &caption) {
        QAction *action = printMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    Predchozstrana1 = item("Predchozstrana1", tr("Pre&vious page"));
    Dalstrana1 = item("Dalstrana1", tr("&Next page"));
    Tiskstrany1 = item("Tiskstrany1", tr("Print &page"));
    Tiksve1 = item("Tiksve1", tr("Print &all"));
    Nastaventiskrny1 = item("Nastaventiskrny1", tr("Printer &set-up"));
    Ulozitnadisk1 = item("Ulozitnadisk1", tr("Save to &disk"));
    N1 = printMenu->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Konec1 = item("Konec1", tr("&Close"));

    PageControl1 = platform::Named<QTabWidget>(this, "PageControl1");
    auto *TabSheet1 = platform::Named<QWidget>(PageControl1, "TabSheet1");
    auto *TabSheet2 = platform::Named<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet1, tr("Print"));
    PageControl1->addTab(TabSheet2, tr("Save to disk"));
    top->addWidget(PageControl1, 1);

    auto *printSheet = new QVBoxLayout(TabSheet1);
    auto *Panel1 = platform::Named<QFrame>(TabSheet1, "Panel1");
    auto *navigation = new QHBoxLayout(Panel1);
    navigation->setContentsMargins(0, 0, 0, 0);
    b_prevpage = platform::NamedButton(Panel1, "b_prevpage", tr("< &Previous"));
    Label1 = platform::Named<QLabel>(Panel1, "Label1");
    b_nextpage = platform::NamedButton(Panel1, "b_nextpage", tr("&Next >"));
    ch_printcolor = platform::Named<QCheckBox>(Panel1, "ch_printcolor");
    ch_printcolor->setText(tr("In colour"));
    navigation->addWidget(b_prevpage);
    navigation->addWidget(Label1);
    navigation->addWidget(b_nextpage);
    navigation->addStretch();
    navigation->addWidget(ch_printcolor);
    printSheet->addWidget(Panel1);
    Mvpanel1 = platform::Named<TMvpanel>(TabSheet1, "Mvpanel1");
    Mvpanel1->setMinimumSize(150, 200);
    Mvpanel1->OnPanelPaint = [this](TMvpanel *sender) { Mvpanel1PanelPaint(sender); };
    printSheet->addWidget(Mvpanel1, 1);

    auto *saveSheet = new QGridLayout(TabSheet2);
    auto *Label2 = platform::Named<QLabel>(TabSheet2, "Label2");
    Label2->setText(tr("Folder:"));
    e_cesta = platform::Named<QLineEdit>(TabSheet2, "e_cesta");
    SpeedButton1 = platform::Named<QToolButton>(TabSheet2, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    BrowseFolderDialog1 = platform::Named<QFileDialog>(this, "BrowseFolderDialog1");
    BrowseFolderDialog1->setFileMode(QFileDialog::Directory);
    BrowseFolderDialog1->setOption(QFileDialog::ShowDirsOnly);
    auto *Label3 = platform::Named<QLabel>(TabSheet2, "Label3");
    Label3->setText(tr("File name prefix:"));
    e_file = platform::Named<QLineEdit>(TabSheet2, "e_file");
    e_file->setText(QStringLiteral("page"));
    GroupBox1 = platform::Named<QGroupBox>(TabSheet2, "GroupBox1");
    GroupBox1->setTitle(tr("Bitmap size in pixels"));
    auto *size = new QGridLayout(GroupBox1);
    auto *Label4 = platform::Named<QLabel>(GroupBox1, "Label4");
    Label4->setText(tr("Height:"));
    Spin1 = platform::Named<QSpinBox>(GroupBox1, "Spin1");
    // A height of 0 can be entered; SaveBitmaps() still makes an image at least one pixel high.
    // The width beside it is a plain line edit, so SyncBitmapSize() has to parse it.
    Spin1->setRange(0, 20000);
    Spin1->setValue(1000);
    auto *Label5 = platform::Named<QLabel>(GroupBox1, "Label5");
    Label5->setText(tr("Width:"));
    spin2 = platform::Named<QLineEdit>(GroupBox1, "spin2");
    ch_synchro = platform::Named<QCheckBox>(GroupBox1, "ch_synchro");
    ch_synchro->setText(tr("Keep the page's proportions"));
    ch_synchro->setChecked(true);
    size->addWidget(Label4, 0, 0);
    size->addWidget(Spin1, 0, 1);
    size->addWidget(Label5, 1, 0);
    size->addWidget(spin2, 1, 1);
    size->addWidget(ch_synchro, 2, 0, 1, 2);
    b_save = platform::NamedButton(TabSheet2, "b_save", tr("&Save"));
    saveSheet->addWidget(Label2, 0, 0);
    saveSheet->addWidget(e_cesta, 0, 1);
    saveSheet->addWidget(SpeedButton1, 0, 2);
    saveSheet->addWidget(Label3, 1, 0);
    saveSheet->addWidget(e_file, 1, 1, 1, 2);
    saveSheet->addWidget(GroupBox1, 2, 0, 1, 3);
    saveSheet->addWidget(b_save, 3, 2);
    saveSheet->setRowStretch(4, 1);

    auto *Panel2 = platform::Named<QFrame>(this, "Panel2");
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = platform::Named<QProgressBar>(Panel2, "ProgressBar1");
    // Qt replaces %v with the value and %m with the maximum, so pageDone(3, 12) shows "page 3 of
    // 12".
    ProgressBar1->setFormat(tr("page %v of %m"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    b_printpage = platform::NamedButton(Panel2, "b_printpage", tr("Print pa&ge"));
    b_printall = platform::NamedButton(Panel2, "b_printall", tr("Print &all"));
    b_setup = platform::NamedButton(Panel2, "b_setup", tr("Set &up..."));
    b_stop = platform::NamedButton(Panel2, "b_stop", tr("S&top"));
    b_cancel = platform::NamedButton(Panel2, "b_cancel", tr("&Close"));
    buttons->addWidget(ProgressBar1, 1);
    for (QPushButton *b : {b_printpage, b_printall, b_setup, b_stop, b_cancel})
        buttons->addWidget(b);
    top->addWidget(Panel2);
    b_stop->setEnabled(false);

    // The signals are connected after the starting values are set; Spin1->setValue(1000) above
    // therefore does not call Spin1Change() on a half-built window.
    connect(b_prevpage, &QPushButton::clicked, this, &Tf_tisk::b_prevpageClick);
    connect(b_nextpage, &QPushButton::clicked, this, &Tf_tisk::b_nextpageClick);
    connect(b_printpage, &QPushButton::clicked, this, &Tf_tisk::b_printpageClick);
    connect(b_printall, &QPushButton::clicked, this, &Tf_tisk::b_printallClick);
    connect(b_setup, &QPushButton::clicked, this, &Tf_tisk::b_setupClick);
    connect(b_stop, &QPushButton::clicked, this, &Tf_tisk::b_stopClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_tisk::b_cancelClick);
    connect(Spin1, &QSpinBox::valueChanged, this, &Tf_tisk::Spin1Change);
    connect(ch_synchro, &QCheckBox::clicked, this, &Tf_tisk::ch_synchroClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_tisk::SpeedButton1Click);
    connect(b_save, &QPushButton::clicked, this, &Tf_tisk::b_saveClick);
    connect(Predchozstrana1, &QAction::triggered, this, &Tf_tisk::b_prevpageClick);
    connect(Dalstrana1, &QAction::triggered, this, &Tf_tisk::b_nextpageClick);
    connect(Tiskstrany1, &QAction::triggered, this, &Tf_tisk::b_printpageClick);
    connect(Tiksve1, &QAction::triggered, this, &Tf_tisk::b_printallClick);
    connect(Nastaventiskrny1, &QAction::triggered, this, &Tf_tisk::b_setupClick);
    connect(Konec1, &QAction::triggered, this, &Tf_tisk::b_cancelClick);
    connect(Ulozitnadisk1, &QAction::triggered, this, &Tf_tisk::Ulozitnadisk1Click);
}

void Tf_tisk::FormCreate()
{
    // Without a printer queue pages still print, into a PDF file; only the set-up needs a printer.
    b_setup->setEnabled(m_printer != nullptr);
    Nastaventiskrny1->setEnabled(m_printer != nullptr);
    ch_printcolor->setChecked(core::Global().printcolor);
}

void Tf_tisk::FormActivate()
{
    SyncBitmapSize();
    e_cesta->setText(platform::FromLocal(core::Global().bitmaps));
}

void Tf_tisk::showEvent(QShowEvent *event)
{
    TForm_predek::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Skipping it keeps the folder typed by the user, which FormActivate() would
    // replace with the stored one.
    if (!event->spontaneous())
        FormActivate();
}

void Tf_tisk::ComputePages()
{
    designer::tgraphcontext2 &context = Context();
    // The layout is settled first because the range of cells is taken from it.
    designer::SettleLayout(context);
    const std::vector<designer::Point> cells = designer::PrintRangeCells(context);
    // The list must hold at least one cell and run from the top left to the bottom right cell.
    // Cells from (2,1) to (4,2) give six pages, with (4,1) as the top right cell.
    topLeftCell = cells.front();
    bottomRightCell = cells.back();
    topRightCell = {bottomRightCell.x, topLeftCell.y};
    pageCount = static_cast<std::int32_t>(cells.size());
    currentPage = 1;
    ShowPage();
}

// Pages count from 1, row by row. With cells from (2,1) to (4,2) there are three columns, so page
// 5 is at x = 2 + 4 % 3 = 3 and y = 1 + 4 / 3 = 2.
designer::Point Tf_tisk::CellOfPage(std::int32_t n) const
{
    const std::int32_t columns = topRightCell.x - topLeftCell.x + 1;
    return {topLeftCell.x + (n - 1) % columns, topLeftCell.y + (n - 1) / columns};
}

// Must follow each change of currentPage: it derives currentCell, which the preview draws, and
// sets the buttons and the matching menu entries together. update() merely schedules the repaint.
void Tf_tisk::ShowPage()
{
    currentCell = CellOfPage(currentPage);
    Label1->setText(QStringLiteral("[%1,%2]").arg(currentCell.x).arg(currentCell.y));
    b_prevpage->setEnabled(currentPage != 1);
    Predchozstrana1->setEnabled(currentPage != 1);
    b_nextpage->setEnabled(currentPage != pageCount);
    Dalstrana1->setEnabled(currentPage != pageCount);
    Mvpanel1->update();
}

void Tf_tisk::b_prevpageClick()
{
    if (currentPage >= 2) {
        --currentPage;
        ShowPage();
    }
}

void Tf_tisk::b_nextpageClick()
{
    if (currentPage < pageCount) {
        ++currentPage;
        ShowPage();
    }
}

void Tf_tisk::Mvpanel1PanelPaint(TMvpanel *sender)
{
    designer::tgraphcontext2 &context = Context();
    platform::QPainterCanvas canvas(*sender);
    canvas.brush = platform::Brush{platform::kWhite, platform::BrushStyle::Solid};
    canvas.FillRect({0, 0, sender->width(), sender->height()});
    // pageDone() handles events during a print, so a paint request can arrive between two pages.
    // Drawing the preview then would change the context the print is using, so the panel just
    // stays white.
    if (context.printing)
        return;
    ContextState restore(context);
    context.pageColumn = currentCell.x;
    context.pageRow = currentCell.y;
    // The page's own size maps onto the panel's pixels, each axis on its own scale: a page 800
    // units wide on a panel 400 pixels wide is drawn at half size. The lower bound of 1 avoids an
    // empty viewport when the panel has no size.
    context.windowExtX = context.pageWidth;
    context.windowExtY = context.pageHeight;
    context.viewportExtX = std::max(sender->width(), 1);
    context.viewportExtY = std::max(sender->height(), 1);
    canvas.font = context.font;
    try {
        context.PaintTo(canvas, false);
    } catch (const designer::DiagramError &) {
        // A preview too small to map the page shows it blank.
    }
}

void Tf_tisk::b_setupClick()
{
    if (!m_printer)
        return;
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
    // The dialog changes the printer object itself, so the page size is computed again, with the
    // printerPage callback supplying the new page.
    Context().ComputePageSize();
    Mvpanel1->update();
}

void Tf_tisk::b_cancelClick()
{
    reject();
}

// In a Qt dialog Escape and the window's close button lead here as well as b_cancel. Closing is
// refused during a run because the run's code is still active further up the call stack and goes
// on using the window.
void Tf_tisk::reject()
{
    if (!m_busy)
        TForm_predek::reject();
}

void Tf_tisk::setBusy(bool busy)
{
    m_busy = busy;
    // Cleared at the start and at the end, so a stop request from one run cannot end the next one.
    m_stopRequested = false;
    for (QWidget *control :
         std::initializer_list<QWidget *>{b_printpage, b_printall, b_save, b_cancel, PageControl1})
        control->setEnabled(!busy);
    // Kept out of the list above because it must stay disabled without a printer, also after a
    // run.
    b_setup->setEnabled(!busy && m_printer != nullptr);
    b_stop->setEnabled(busy);
    if (!busy)
        ShowPage();
}

// Returns true when the run should stop. Handling events here is what lets a click on b_stop
// arrive, so a stop takes effect between pages and not within one. The maximum is at least 1
// because a Qt progress bar with the range 0 to 0 shows an endless busy animation.
bool Tf_tisk::pageDone(int done, int total)
{
    ProgressBar1->setRange(0, std::max(total, 1));
    ProgressBar1->setValue(done);
    QCoreApplication::processEvents();
    return m_stopRequested;
}

void Tf_tisk::SpeedButton1Click()
{
    BrowseFolderDialog1->setDirectory(e_cesta->text());
    if (BrowseFolderDialog1->exec() == QDialog::Accepted && !BrowseFolderDialog1->selectedFiles().isEmpty())
        e_cesta->setText(BrowseFolderDialog1->selectedFiles().constFirst());
}

// Takes the sizes from the controls into bitmapHeight and bitmapWidth. When the text for the width
// is no whole number, it reports that, returns false and leaves bitmapWidth as it was.
bool Tf_tisk::SyncBitmapSize()
{
    const designer::tgraphcontext2 &context = Context();
    // With a height of 1000 and a page of 800 by 1100 units the width is 1000 / 1100 * 800 =
    // 727.27, cut to 727. The cast to double matters: in whole numbers 1000 / 1100 would be 0.
    if (ch_synchro->isChecked() && context.pageHeight > 0)
        spin2->setText(QString::number(static_cast<qint64>(
            std::trunc(static_cast<double>(Spin1->value()) / context.pageHeight * context.pageWidth))));
    bitmapHeight = Spin1->value();
    spin2->setEnabled(!ch_synchro->isChecked());
    bool isNumber = false;
    const int width = spin2->text().trimmed().toInt(&isNumber);
    if (!isNumber) {
        core::ShowError("The bitmap width '" + platform::ToLocal(spin2->text()) + "' is not a whole number.");
        return false;
    }
    bitmapWidth = width;
    return true;
}

void Tf_tisk::b_saveClick()
{
    if (SyncBitmapSize())
        SaveBitmaps();
}

// Returns the number of files written. The first error or a stop request ends the loop, and the
// files already written remain. With the prefix "page" they are named page1.bmp, page2.bmp and so
// on.
int Tf_tisk::SaveBitmaps()
{
    QString folder = e_cesta->text().trimmed();
    if (folder.isEmpty()) {
        core::ShowError("Choose the folder the bitmaps go to.");
        return 0;
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    Busy busy(*this);
    designer::SettleLayout(Context());
    int written = 0;
    for (std::int32_t i = 1; i <= pageCount; ++i) {
        const std::string file =
            platform::ToLocal(folder + e_file->text() + QString::number(i) + QStringLiteral(".bmp"));
        try {
            // The image is at least 1 by 1 pixel, while PaintPage() gets the sizes as they were
            // entered.
            platform::ImageCanvas image(std::max(bitmapWidth, 1), std::max(bitmapHeight, 1),
                                        platform::kWhite);
            designer::PaintPage(m_view, image, CellOfPage(i), bitmapWidth, bitmapHeight);
            // Painting must be finished before the image is encoded. The bitmap is built in memory
            // first, so a failed encoding throws before the target file is touched.
            image.End();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!image.image.save(&buffer, "BMP"))
                throw core::FileWriteError(file, "cannot make the bitmap of page " + std::to_string(i));
            core::WriteFileAtomically(
                file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        } catch (const core::FileWriteError &error) {
            core::ShowError(error.what());
            break;
        } catch (const designer::DiagramError &error) {
            core::ShowError(file + ": " + error.what());
            break;
        }
        // Counted before the stop request is looked at, since the page's file is already complete.
        ++written;
        if (pageDone(i, pageCount))
            break;
    }
    return written;
}

// Page 0 stands for all pages. The result is true only when the whole job was printed; a refusal,
// a cancelled file choice, a stop or an error gives false.
bool Tf_tisk::PrintPages(std::int32_t page)
{
    // setBusy() does not disable the menu's print entries, and pageDone() handles events, so a
    // second print command can arrive while one is running.
    if (m_busy || Context().printing)
        return false;
    // m_pdfFile goes before the configured file, and either goes before the printer. The user is
    // asked for a file when none of the three is available, except in direct mode, which reports
    // an error instead of opening a dialog.
    QString pdfFile = !m_pdfFile.isEmpty() ? m_pdfFile : ConfiguredPdfFile();
    if (pdfFile.isEmpty() && !m_printer) {
        if (direct) {
            core::ShowError("No printer is installed and the settings file names no PDF file to print into "
                            "(key pdffile in section [Print]); nothing is printed.");
            return false;
        }
        pdfFile = QFileDialog::getSaveFileName(this, tr("Print into a PDF file"), QString(),
                                               tr("PDF files (*.pdf)"));
        if (pdfFile.isEmpty())
            return false;
    }
    bool printed = false;
    {
        // The enclosing block ends the busy state before the closing message, so the window is
        // usable again by the time that appears.
        Busy busy(*this);
        if (pdfFile.isEmpty()) {
            printed = printOn(*m_printer, page);
        } else {
            // The pages go into a temporary file that replaces the PDF file only when all are printed.
            QTemporaryFile part(QFileInfo(pdfFile).absolutePath() +
                                QStringLiteral("/.veltrix-print-XXXXXX.pdf"));
            // Opening creates the file and fixes its unique name. It lies in the PDF file's
            // folder, and QTemporaryFile deletes it when it goes out of scope, also after a failed
            // print.
            if (!part.open()) {
                core::ShowError("Cannot write " + platform::ToLocal(pdfFile) + ": " +
                                platform::ToLocal(part.errorString()));
                return false;
            }
            // Closing keeps the file and its name, and the PDF printer then opens it by that name.
            part.close();
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(part.fileName());
            printed = printOn(pdf, page);
            if (printed) {
                try {
                    // Reading the temporary file and writing the target can both fail; either
                    // error clears printed, so no success message follows.
                    core::WriteFileAtomically(platform::ToLocal(pdfFile),
                                              core::ReadFileBytes(platform::ToLocal(part.fileName())));
                } catch (const std::runtime_error &error) {
                    core::ShowError(error.what());
                    printed = false;
                }
            }
        }
    }
    if (printed && !direct)
        core::ShowInformation("The diagram of " +
                              (m_project.fileName.empty() ? std::string("the model") : m_project.fileName) +
                              " was printed.");
    return printed;
}

bool Tf_tisk::printOn(QPrinter &printer, std::int32_t page)
{
    designer::tgraphcontext2 &context = Context();
    PrintColour colour(ch_printcolor->isChecked());
    // Saved before the printing flag, mapping and page cell change, so each return below puts the
    // context back.
    ContextState restore(context);
    context.printing = true;
    platform::Font font = context.font;
    // A copy of the font is scaled, so the context keeps its own. The mapping set next counts in
    // thousandths of an inch, ten to a page unit, so a height of 12 becomes 120.
    font.height *= 10;
    context.mappingMode = platform::kMapHiEnglish;
    context.ApplyMapping();
    context.ComputePageSize();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // One PDF page is one page cell: a page unit is a hundredth of an inch on paper.
        printer.setFullPage(true);
        // A page of 800 by 1100 units becomes 8 by 11 inches. ExactMatch keeps Qt from choosing a
        // standard size that is merely close, and the full page with zero margins lets the cell
        // fill the sheet.
        printer.setPageSize(QPageSize(QSizeF(context.pageWidth / 100.0, context.pageHeight / 100.0),
                                      QPageSize::Inch, QString(), QPageSize::ExactMatch));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    printer.setDocName(platform::FromLocal(m_project.fileName));
    printer.setColorMode(ch_printcolor->isChecked() ? QPrinter::Color : QPrinter::GrayScale);

    const std::int32_t first = page == 0 ? 1 : page;
    const std::int32_t last = page == 0 ? pageCount : page;
    // The page size, margins and colour mode are set before this point because the canvas starts
    // painting on the printer here.
    platform::QPainterCanvas canvas(printer);
    if (!canvas.Active()) {
        core::ShowError("The print job could not be started on " +
                        platform::ToLocal(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                          : printer.printerName()) +
                        ".");
        return false;
    }
    canvas.font = font;
    canvas.pen.width = 2;
    try {
        for (std::int32_t i = first; i <= last; ++i) {
            const designer::Point cell = CellOfPage(i);
            context.pageColumn = cell.x;
            context.pageRow = cell.y;
            context.PaintTo(canvas, false);
            // The progress counts from the first page of this job, so printing page 4 alone
            // reports 1 of 1. A stop aborts the whole job, even when it arrives after the last
            // page.
            if (pageDone(i - first + 1, last - first + 1)) {
                printer.abort();
                return false;
            }
            // A new page is requested only between two pages, so the job does not end with a blank
            // one.
            if (i < last && !printer.newPage()) {
                core::ShowError("The printer refused a new page.");
                printer.abort();
                return false;
            }
        }
    } catch (const designer::DiagramError &error) {
        printer.abort();
        core::ShowError(error.what());
        return false;
    }
    // The job has to be ended here: for a PDF, PrintPages() reads the file as soon as this method
    // returns true.
    if (!canvas.End()) {
        core::ShowError("The print job could not be finished.");
        return false;
    }
    return true;
}

void ShowPrintWindow(core::tprojekt &project, const designer::DiagramView *shown, QWidget *parent)
{
    std::unique_ptr<Tf_tisk> window;
    try {
        // Built inside the try block because settling the layout in the constructor can raise
        // DiagramError; the pointer keeps the window alive for exec() after it.
        window = std::make_unique<Tf_tisk>(project, shown, parent);
    } catch (const designer::DiagramError &error) {
        core::ShowError(error.what());
        return;
    }
    window->exec();
}

bool PrintDiagramDirect(core::tprojekt &project)
{
    try {
        // The window is never shown; it supplies the view, the pages and the print code. With no
        // shown view the stored view settings apply, and its colour box holds the printcolor
        // setting. The direct flag must be set before PrintPages(), which reads it to leave out
        // the file dialog and the success message.
        Tf_tisk window(project, nullptr);
        window.direct = true;
        return window.PrintPages(0);
    } catch (const designer::DiagramError &error) {
        core::ShowError(error.what());
        return false;
    }
}

} // namespace veltrix::reports
