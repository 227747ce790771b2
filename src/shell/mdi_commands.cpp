// The main window's command handlers; most are carried out by the active design window.
#include "shell/mdi.h"

#include "core/projekt.h"
#include "core/tglobal.h"
#include "designer/ui/design.h"
#include "platform/local_text.h"
#include "platform/qt_colour.h"
#include "platform/ui/mvpanel.h"
#include "shell/about.h"
#include "shell/config.h"
#include "shell/help.h"
#include "shell/projekt_zahajeni.h"
#include "shell/recent_files.h"
#include "shell/shell_hooks.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>

#include <algorithm>

namespace {

// Runs a command on the active design window, when there is one.
template <typename Command> void OnDesign(tf_design *design, Command command)
{
    if (design)
        command(*design);
}

} // namespace

// The last step of NewModel, OpenModel and ShowProject: it frames the design window, places it,
// activates it and refreshes the menus. A null argument is handed straight back, so callers can
// pass on the result of a failed or cancelled creation unchecked.
tf_design *Tf_mdimain::Adopt(tf_design *design)
{
    if (!design)
        return nullptr;
    // A window that already sits in a frame of this area keeps it; a second addSubWindow would
    // wrap it twice.
    auto *frame = qobject_cast<QMdiSubWindow *>(design->parentWidget());
    if (!frame || frame->mdiArea() != m_mdiArea) {
        frame = m_mdiArea->addSubWindow(design);
        // Closing the frame deletes it together with the design window inside. That is why
        // m_lastActive and m_mergedMenus hold QPointers, which turn null at that moment.
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A new window takes most of the area, below and right of the one before.
    const QSize area = m_mdiArea->viewport()->size();
    // The list already holds this frame, hence the minus one: the first window gets offset 0, the
    // second 24, the fifth 96, and the sixth starts again at 0.
    const int offset = 24 * (static_cast<int>(m_mdiArea->subWindowList().size() - 1) % 5);
    // In an area of 1000 by 700 with offset 24 this gives 876 by 606, so the right and bottom
    // edges of the staggered windows line up at 900 and 630. The lower limits take over when the
    // area is very small.
    frame->resize(std::max(area.width() * 9 / 10 - offset, 300),
                  std::max(area.height() * 9 / 10 - offset, 200));
    frame->move(offset, offset);
    frame->show();
    design->show();
    m_mdiArea->setActiveSubWindow(frame);
    // Brings menus, submodel list and command states into line before the caller goes on. Calling
    // it again for the same window is harmless, as the menus are merged only when the window
    // differs.
    ActiveFormChange();
    return design;
}

tf_design *Tf_mdimain::NewModel(std::uint16_t typeSetId)
{
    if (typeSetId == 0)
        typeSetId = Tf_vyber_cil_datab(this).Choose();
    // Still 0 after the question means that the choice was cancelled.
    if (typeSetId == 0)
        return nullptr;
    return Adopt(tf_design::NewProjectWindow(this, typeSetId));
}

tf_design *Tf_mdimain::OpenModel(const QString &fileName)
{
    tf_design *design = Adopt(tf_design::OpenProjectFile(this, fileName));
    // The recent files take a name only after the file has really opened.
    if (design) {
        m_recentFiles->Add(fileName);
        FillRecentMenu();
    }
    return design;
}

tf_design *Tf_mdimain::ShowProject(std::unique_ptr<veltrix::core::tprojekt> project)
{
    // Ownership of the model passes on here; the caller's pointer is empty afterwards.
    return Adopt(tf_design::OpenProjectWindow(this, std::move(project)));
}

// Rebuilds the whole submenu from m_recentFiles, so it has to be called after every Add or Remove
// or the menu shows the old list.
void Tf_mdimain::FillRecentMenu()
{
    Reopen1->clear();
    const QStringList files = m_recentFiles->Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // The ampersand makes the digit the entry's key: the first one reads "&1" followed by the
        // path and answers to 1 while the menu is open.
        QAction *action = Reopen1->addAction(QString("&%1 %2").arg(i + 1).arg(file));
        action->setObjectName(QString("Recent%1").arg(i + 1));
        // The name is captured by value, not looked up by index, because the list may have changed
        // its order by the time the entry is chosen.
        connect(action, &QAction::triggered, this, [this, file] {
            if (!QFile::exists(file)) {
                m_recentFiles->Remove(file);
                FillRecentMenu();
            }
            OpenModel(file);
        });
    }
    // With no files the submenu is greyed out instead of opening empty.
    Reopen1->setEnabled(!files.isEmpty());
}

void Tf_mdimain::Redraw()
{
    // update() only schedules the repaint, so several calls within one event cost a single paint.
    OnDesign(ActiveDesign(), [](tf_design &design) { design.Panel()->update(); });
}

void Tf_mdimain::sb_newClick()
{
    NewModel(0);
}

void Tf_mdimain::sb_openClick()
{
    // Set before each run, so the dialog starts in the folder from the settings and not where it
    // was last left.
    OpenDialog1->setDirectory(veltrix::platform::FromLocal(m_settings.files));
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    // Each chosen file gets its own window. One that cannot be opened yields nothing and the loop
    // goes on to the next; the last one opened ends up active.
    for (const QString &file : OpenDialog1->selectedFiles())
        OpenModel(file);
}

void Tf_mdimain::sb_saveClick()
{
    OnDesign(ActiveDesign(), [this](tf_design &design) {
        // The name is read after the save, and the test for an empty one keeps an unnamed model
        // out of the recent files.
        if (design.SaveProject() && !design.FileName().isEmpty()) {
            m_recentFiles->Add(design.FileName());
            FillRecentMenu();
        }
    });
    // Also renews the title, where the file name and the mark for unsaved changes may both be out
    // of date after a save.
    UpdateCommandStates();
}

void Tf_mdimain::Saveas1Click()
{
    OnDesign(ActiveDesign(), [this](tf_design &design) {
        if (design.SaveProjectAs()) {
            m_recentFiles->Add(design.FileName());
            FillRecentMenu();
        }
    });
    UpdateCommandStates();
}

void Tf_mdimain::Close1Click()
{
    // ActiveDesign() looks at the same current sub-window. The frame is closed, not the design
    // widget itself, because the frame carries WA_DeleteOnClose and takes the design with it.
    if (ActiveDesign())
        m_mdiArea->currentSubWindow()->close();
}

void Tf_mdimain::Closeall1Click()
{
    // subWindowList() returns a copy, so windows may leave the area during the loop. They close
    // newest first, and one that refuses stays open without stopping the others, unlike in
    // closeEvent.
    const auto windows = m_mdiArea->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void Tf_mdimain::Minimizeall1Click()
{
    const auto windows = m_mdiArea->subWindowList();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->showMinimized();
}

void Tf_mdimain::Tile1Click()
{
    m_mdiArea->tileSubWindows();
}

void Tf_mdimain::Cascade1Click()
{
    m_mdiArea->cascadeSubWindows();
}

void Tf_mdimain::Arangeicons1Click()
{
    // Minimised windows in a row along the bottom of the area.
    int left = 0;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        // Three minimised windows 160 wide land at 0, 160 and 320, each with its lower edge on the
        // bottom of the viewport. Windows that are not minimised take up no place in the row.
        window->move(left, m_mdiArea->viewport()->height() - window->height());
        left += window->width();
    }
}

void Tf_mdimain::sb_printClick()
{
    OnDesign(ActiveDesign(), [](tf_design &design) {
        // The command line prints through the same method but passes true, see HandleCommandLine.
        design.Print(false);
        design.Panel()->update();
    });
}

void Tf_mdimain::Printsetup1Click()
{
    // The page set-up dialog serves system printers only; for printing to a file the print
    // dialog carries the page options.
    if (m_printer.outputFormat() == QPrinter::NativeFormat)
        PrinterSetupDialog1->exec();
    else
        PrintDialog1->exec();
    if (m_mdiArea->currentSubWindow())
        Redraw();
}

void Tf_mdimain::sb_razitko_editClick()
{
    OnDesign(ActiveDesign(), [](tf_design &design) {
        design.EditModelProperties();
        design.Panel()->update();
    });
}

void Tf_mdimain::sb_fontClick()
{
    tf_design *design = ActiveDesign();
    if (!design)
        return;
    const QFont original = design->DisplayFont();
    // Done before the signal is connected, so that preloading the dialog does not itself run
    // FontDialog1Apply.
    FontDialog1->setCurrentFont(original);
    // Every choice in the dialog is shown at once; Cancel puts the font back.
    auto live = connect(FontDialog1, &QFontDialog::currentFontChanged, this, &Tf_mdimain::FontDialog1Apply);
    const bool confirmed = FontDialog1->exec() == QDialog::Accepted;
    // The dialog object is reused. Without the disconnect, connections would pile up and the next
    // preloading would already change a design.
    disconnect(live);
    // exec() runs its own event loop, in which the active window may change or go away. The
    // pointer is only compared here and is used again only when it is still the active design.
    if (ActiveDesign() != design)
        return;
    design->SetDisplayFont(confirmed ? FontDialog1->selectedFont() : original);
}

void Tf_mdimain::FontDialog1Apply()
{
    OnDesign(ActiveDesign(),
             [this](tf_design &design) { design.SetDisplayFont(FontDialog1->currentFont()); });
}

void Tf_mdimain::sb_colorClick()
{
    tf_design *design = ActiveDesign();
    if (!design)
        return;
    ColorDialog1->setCurrentColor(veltrix::platform::ToQColor(design->BackgroundColour()));
    // The colour is applied on confirmation only, without the live preview of the font dialog, so
    // Cancel has nothing to put back. The second test guards against a change of window during
    // exec().
    if (ColorDialog1->exec() == QDialog::Accepted && ActiveDesign() == design)
        design->SetBackgroundColour(veltrix::platform::FromQColor(ColorDialog1->selectedColor()));
}

void Tf_mdimain::sp_zoomChange(int value)
{
    // UpdateCommandStates writes the zoom back into the box with its signals blocked, so that
    // refresh does not come round to this handler again.
    OnDesign(ActiveDesign(), [value](tf_design &design) { design.SetZoom(value); });
}

// All palette slots end here. The plain ones pass sticky as false and the ClickShift ones as true;
// the pointer and the informative relation have no ClickShift slot.
void Tf_mdimain::PaletteTool(int tool, bool sticky)
{
    OnDesign(ActiveDesign(), [tool, sticky](tf_design &design) { design.SetTool(tool, sticky); });
    // The pressed button is taken from the design's CurrentTool() and not from the click, so the
    // palette shows the tool that is really set.
    UpdateCommandStates();
}

void Tf_mdimain::sb_nicClick()
{
    PaletteTool(tf_design::kPointer, false);
}
void Tf_mdimain::sb_entitaClick()
{
    PaletteTool(tf_design::kEntity, false);
}
void Tf_mdimain::sb_relaceIDClick()
{
    PaletteTool(tf_design::kIdentifying, false);
}
void Tf_mdimain::sb_relaceNIDClick()
{
    PaletteTool(tf_design::kNonIdentifying, false);
}
void Tf_mdimain::sb_relaceinfoClick()
{
    PaletteTool(tf_design::kInformative, false);
}
void Tf_mdimain::sb_relacen2nClick()
{
    PaletteTool(tf_design::kManyToMany, false);
}
void Tf_mdimain::sb_razitkoClick()
{
    PaletteTool(tf_design::kStamp, false);
}
void Tf_mdimain::sb_freetextClick()
{
    PaletteTool(tf_design::kFreeText, false);
}
void Tf_mdimain::sb_entitaClickShift()
{
    PaletteTool(tf_design::kEntity, true);
}
void Tf_mdimain::sb_relaceIDClickShift()
{
    PaletteTool(tf_design::kIdentifying, true);
}
void Tf_mdimain::sb_relaceNIDClickShift()
{
    PaletteTool(tf_design::kNonIdentifying, true);
}
void Tf_mdimain::sb_relacen2nClickShift()
{
    PaletteTool(tf_design::kManyToMany, true);
}
void Tf_mdimain::sb_razitkoClickShift()
{
    PaletteTool(tf_design::kStamp, true);
}
void Tf_mdimain::sb_freetextClickShift()
{
    PaletteTool(tf_design::kFreeText, true);
}

void Tf_mdimain::sb_align1Click()
{
    // The four buttons pass their own number as the code. UpdateCommandStates enables them only
    // from two selected objects upwards.
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Align(1); });
}
void Tf_mdimain::sb_align2Click()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Align(2); });
}
void Tf_mdimain::sb_align3Click()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Align(3); });
}
void Tf_mdimain::sb_align4Click()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Align(4); });
}

void Tf_mdimain::sb_v_entClick()
{
    // The depths 0 to 3 set by these four buttons are the same numbers that UpdateCommandStates
    // compares with DisplayDepth() to decide which button is checked.
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangeDisplayDepth(0); });
}
void Tf_mdimain::sb_v_pkClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangeDisplayDepth(1); });
}
void Tf_mdimain::sb_v_kClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangeDisplayDepth(2); });
}
void Tf_mdimain::sb_v_atrClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangeDisplayDepth(3); });
}

void Tf_mdimain::sb_v_fyzClick()
{
    // The new value is the opposite of what the design reports, not of the button's check mark, so
    // the two cannot drift apart; the refresh below then sets the button.
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangePhysicalView(!d.PhysicalView()); });
    UpdateCommandStates();
}

void Tf_mdimain::sb_v_indClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ChangeShowIndexes(!d.ShowIndexes()); });
    UpdateCommandStates();
}

void Tf_mdimain::cb1Change(int index)
{
    tf_design *design = ActiveDesign();
    // The index is -1 when the box has no selection, as after UpdateCommandStates finds no active
    // design.
    if (!design || index < 0)
        return;
    // The item data is the pointer that FillSubmodelList stored. The cast from void* is unchecked,
    // so both places must agree on exactly TSubmodel*.
    design->ShowSubmodel(static_cast<veltrix::core::TSubmodel *>(cb1->itemData(index).value<void *>()));
    UpdateCommandStates();
}

void Tf_mdimain::sb_submodelsClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Submodely1Click(); });
}

void Tf_mdimain::sb_dictionaryClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) {
        d.Domny1Click();
        d.Panel()->update();
    });
}

void Tf_mdimain::sb_treeClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) {
        d.Modelexplorer1Click();
        d.Panel()->update();
    });
}

void Tf_mdimain::sb_checkClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ModelCheck(); });
}
void Tf_mdimain::sb_generClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.Generovnscriptu1Click(); });
}
void Tf_mdimain::sb_reportyClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.ShowReports(); });
}

void Tf_mdimain::sb_cutClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.CutSelection(); });
    UpdateCommandStates();
}

void Tf_mdimain::sb_copyClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.CopySelection(); });
    // The refresh asks for the clipboard again, so Paste becomes available right after a copy.
    UpdateCommandStates();
}

void Tf_mdimain::sb_pasteClick()
{
    OnDesign(ActiveDesign(), [](tf_design &d) { d.PasteClipboard(); });
    UpdateCommandStates();
}

// Used by the options command and also by Timer1Timer, when the type set file is missing at the
// start.
void Tf_mdimain::RunConfig()
{
    // On the stack with a parent is fine here: exec() returns only after the dialog has closed,
    // and the dialog is destroyed before the main window could delete it as a child.
    Tf_config config(m_settings, this);
    config.exec();
}

void Tf_mdimain::sb_optionsClick()
{
    RunConfig();
    if (m_mdiArea->currentSubWindow())
        Redraw();
}

void Tf_mdimain::Nastavenprosted1Click()
{
    sb_optionsClick();
}

void Tf_mdimain::Top1Click()
{
    SetPalettePosition(1);
}
void Tf_mdimain::Bottom1Click()
{
    SetPalettePosition(2);
}
void Tf_mdimain::Left1Click()
{
    SetPalettePosition(3);
}
void Tf_mdimain::Right1Click()
{
    SetPalettePosition(4);
}

void Tf_mdimain::sb_helpClick()
{
    veltrix::shell::ShowUserGuide();
}
void Tf_mdimain::Index1Click()
{
    veltrix::shell::ShowUserGuide();
}

void Tf_mdimain::About1Click()
{
    Tf_about about(this);
    about.exec();
}

void Tf_mdimain::Show1Click()
{
    show();
}
void Tf_mdimain::Hide1Click()
{
    // Hiding is not closing: closeEvent does not run and the open models stay as they are.
    hide();
}
void Tf_mdimain::sb_endClick()
{
    // Goes through closeEvent like the frame's own close button, so a design window with unsaved
    // changes can still keep the program open.
    close();
}
void Tf_mdimain::Exit1Click()
{
    close();
}

namespace {
// An empty function means that no reader is registered, and the click then does nothing.
// UpdateCommandStates disables the menu entries by the same test. The reader's window receives the
// main window, whose ShowProject can take the model it builds.
void RunReverse(const std::function<void(Tf_mdimain &)> &window, Tf_mdimain &main)
{
    if (window)
        window(main);
}
} // namespace

void Tf_mdimain::Interbase45presBDE1Click()
{
    RunReverse(shellHooks().interbaseBde, *this);
}
void Tf_mdimain::ParadoxpresBDE1Click()
{
    RunReverse(shellHooks().paradoxBde, *this);
}
void Tf_mdimain::MSSQLpesBDE1Click()
{
}
void Tf_mdimain::MSSQLpesODBC1Click()
{
    RunReverse(shellHooks().mssqlOdbc, *this);
}
void Tf_mdimain::MSSQLpesnativnlinktestovac1Click()
{
    RunReverse(shellHooks().mssqlNative, *this);
}
void Tf_mdimain::OraclepesBDEtestovac1Click()
{
}
void Tf_mdimain::OraclepesODBCtestovac1Click()
{
    RunReverse(shellHooks().oracleOdbc, *this);
}
void Tf_mdimain::Oraclepesnativnlinktestovac1Click()
{
    RunReverse(shellHooks().oracleNative, *this);
}
void Tf_mdimain::Interbase45pesnativnlinkzkuebn1Click()
{
    RunReverse(shellHooks().interbaseNative, *this);
}
void Tf_mdimain::SQLite1Click()
{
    RunReverse(shellHooks().sqlite, *this);
}
void Tf_mdimain::MariaDBMySQL1Click()
{
    RunReverse(shellHooks().mysql, *this);
}
void Tf_mdimain::PostgreSQL1Click()
{
    RunReverse(shellHooks().postgresql, *this);
}
