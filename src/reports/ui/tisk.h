#pragma once

#include "designer/diagram_view.h"
#include "platform/painter_canvas.h"
#include "platform/ui/predek.h"

#include <memory>

class QAction;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TMvpanel;

namespace veltrix::reports {

// The PDF file that the [Print] pdffile key of the settings file names in place of the printer;
// empty when the key is missing or empty.
QString ConfiguredPdfFile();
// Whether the system has a printer queue.
bool PrinterInstalled();

// The print window: the page grid of the diagram, a preview one page at a time, printing page by
// page on a printer or into a PDF file, and the pages saved as numbered bitmap files.
//
// It draws with a drawing context of its own, built from the model with the design window's view
// settings, so that the design window's context is never borrowed and needs no putting back.
class Tf_tisk : public TForm_predek
{
    Q_OBJECT
public:
    // shown, when given, is the design window's view whose display options the pages take.
    // Raises designer::DiagramError when the diagram reaches beyond page 255.
    Tf_tisk(core::tprojekt &project, const designer::DiagramView *shown, QWidget *parent = nullptr);
    ~Tf_tisk() override;

    QPushButton *b_prevpage;
    QPushButton *b_nextpage;
    QPushButton *b_printpage;
    QPushButton *b_printall;
    QPushButton *b_setup;
    QPushButton *b_cancel;
    QPushButton *b_stop;
    QLabel *Label1;
    TMvpanel *Mvpanel1;
    QCheckBox *ch_printcolor;
    QProgressBar *ProgressBar1;
    QMenuBar *MainMenu1;
    QAction *Tisk1;
    QAction *Predchozstrana1;
    QAction *Dalstrana1;
    QAction *Tiskstrany1;
    QAction *Tiksve1;
    QAction *Nastaventiskrny1;
    QAction *N1;
    QAction *Konec1;
    QAction *Ulozitnadisk1;
    QLineEdit *e_cesta;
    QToolButton *SpeedButton1;
    QFileDialog *BrowseFolderDialog1;
    QLineEdit *e_file;
    QGroupBox *GroupBox1;
    QSpinBox *Spin1;
    QLineEdit *spin2;
    QCheckBox *ch_synchro;
    QPushButton *b_save;
    QTabWidget *PageControl1;

    std::int32_t currentPage = 1;
    std::int32_t pageCount = 1;
    designer::Point currentCell{1, 1};
    std::int32_t bitmapHeight = 0;
    std::int32_t bitmapWidth = 0;
    designer::Point topLeftCell{1, 1};
    designer::Point topRightCell{1, 1};
    designer::Point bottomRightCell{1, 1};
    bool direct = false;

    designer::tgraphcontext2 &Context() { return m_view.context; }

    void ComputePages();
    designer::Point CellOfPage(std::int32_t n) const;
    void ShowPage();
    // Prints the page of that number, or every page for 0. Prints to the PDF file set by
    // SetPdfFile, else to the configured PDF file, else to the printer; with none of these the
    // window asks for a PDF file, a direct print fails. False when nothing was printed.
    bool PrintPages(std::int32_t page);
    // Printing goes into this PDF file (empty: back to the configured destination).
    void SetPdfFile(const QString &file) { m_pdfFile = file; }
    // False when spin2 holds no integer.
    bool SyncBitmapSize();
    // Answers the number of files written.
    int SaveBitmaps();

public slots:
    void FormCreate();
    void FormActivate();
    void b_prevpageClick();
    void b_nextpageClick();
    void b_printpageClick() { PrintPages(currentPage); }
    void b_printallClick() { PrintPages(0); }
    void b_setupClick();
    void b_cancelClick();
    void b_stopClick() { m_stopRequested = true; }
    void Mvpanel1PanelPaint(TMvpanel *sender);
    void Spin1Change() { SyncBitmapSize(); }
    void ch_synchroClick() { SyncBitmapSize(); }
    void SpeedButton1Click();
    void b_saveClick();
    void Ulozitnadisk1Click() { SaveBitmaps(); }

public:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Busy;
    void buildControls();
    void setBusy(bool busy);
    // Shows how far a run of pages is and lets the user stop it; true when asked to stop.
    bool pageDone(int done, int total);
    std::unique_ptr<QPrinter> destinationPrinter(QString &pdfFile);
    bool printOn(QPrinter &printer, std::int32_t page);

    core::tprojekt &m_project;
    platform::ImageCanvas m_measuring;
    designer::DiagramView m_view;
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfFile;
    bool m_busy = false;
    bool m_stopRequested = false;
};

// Opens the print window on the project, modal; shown is the design window's view (may be null).
// A diagram that cannot be paged is reported and nothing is shown.
void ShowPrintWindow(core::tprojekt &project, const designer::DiagramView *shown, QWidget *parent = nullptr);
// Prints every page without showing a window and without a completion message: into the PDF file
// of [Print] pdffile when set, else on the default printer. False, after telling the user why,
// when nothing was printed (no printer and no PDF file, a printer error, an unpageable diagram).
bool PrintDiagramDirect(core::tprojekt &project);

} // namespace veltrix::reports
