// The main window's state: enabled commands, the palette, the first tick, the wheel, closing.
#include "shell/mdi.h"

#include "core/inifile.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/submodel.h"
#include "core/tglobal.h"
#include "designer/ui/design.h"
#include "designer/ui/design_hooks.h"
#include "platform/ansi_text.h"
#include "platform/ui/qt_reporter.h"
#include "platform/ui/sb.h"
#include "shell/config.h"
#include "shell/recent_files.h"
#include "shell/shell_hooks.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

using veltrix::platform::FromAnsi;

tf_design *Tf_mdimain::ActiveDesign() const
{
    // The current window stays known while another program has the focus.
    QMdiSubWindow *frame = m_mdiArea->currentSubWindow();
    // The cast gives null for a sub-window that holds something other than a design, so callers
    // have a single case to test.
    return frame ? qobject_cast<tf_design *>(frame->widget()) : nullptr;
}

// Reads the state of the active design, the hooks and the clipboard and writes it to the widgets,
// never the other way round, so it may run at any time and as often as needed. Handlers call it
// after a change, a design through OnDesignChange, and Timer1Timer on each ordinary tick, which
// also picks up clipboard changes made by other programs.
void Tf_mdimain::UpdateCommandStates()
{
    tf_design *design = ActiveDesign();
    const bool hasDesign = design != nullptr;

    if (design) {
        QAbstractButton *pressed = nullptr;
        switch (design->CurrentTool()) {
        case tf_design::kPointer:
            pressed = sb_nic;
            break;
        case tf_design::kEntity:
            pressed = sb_entita;
            break;
        case tf_design::kIdentifying:
            pressed = sb_relaceID;
            break;
        case tf_design::kNonIdentifying:
            pressed = sb_relaceNID;
            break;
        case tf_design::kInformative:
            pressed = sb_relaceinfo;
            break;
        case tf_design::kManyToMany:
            pressed = sb_relacen2n;
            break;
        case tf_design::kStamp:
            pressed = sb_razitko;
            break;
        case tf_design::kFreeText:
            pressed = sb_freetext;
            break;
        default:
            break;
        }
        if (pressed) {
            // The group is exclusive, so checking one button releases the one before.
            pressed->setChecked(true);
        } else if (QAbstractButton *checked = m_toolGroup->checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so the rule is
            // lifted for a moment. This happens when the current tool has no button in the switch
            // above.
            m_toolGroup->setExclusive(false);
            checked->setChecked(false);
            m_toolGroup->setExclusive(true);
        }
        // Set on every pass, which costs little and reaches each design window as soon as it has
        // been active once.
        design->OnDesignChange = [this](QObject *) { UpdateCommandStates(); };
    }

    // The children are walked only when a design appears or the last one goes, not on every tick.
    // The flag starts as false, so a first call without a design leaves the palette untouched.
    if (m_paletteEnabled != hasDesign) {
        m_paletteEnabled = hasDesign;
        for (QWidget *control : Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->setEnabled(hasDesign);
    }

    for (QWidget *control :
         std::initializer_list<QWidget *>{sb_save, sb_font, sb_color, sp_zoom, sb_v_ent, sb_v_pk, sb_v_k,
                                          sb_v_atr, sb_v_fyz, sb_v_ind, cb1})
        control->setEnabled(hasDesign);
    for (QAction *action : {Save1, Saveas1, Close1, Tile1, Cascade1, Arangeicons1, Minimizeall1, Closeall1})
        action->setEnabled(hasDesign);

    // Commands carried out by windows the program may not have yet stay off without them.
    const DesignHooks &windows = designHooks();
    sb_dictionary->setEnabled(hasDesign && windows.dictionary);
    sb_razitko_edit->setEnabled(hasDesign && windows.editModelProperties);
    sb_tree->setEnabled(hasDesign && windows.modelExplorer);
    sb_gener->setEnabled(hasDesign && windows.generation);
    sb_check->setEnabled(hasDesign && windows.showCheckLines);
    sb_submodels->setEnabled(hasDesign && windows.submodels);
    sb_print->setEnabled(hasDesign && windows.print);
    Print1->setEnabled(hasDesign && windows.print);
    Tiskreportu1->setEnabled(hasDesign && windows.reports);

    // These entries do not depend on hasDesign, because a reader brings its own model and needs no
    // open one.
    const ShellHooks &readers = shellHooks();
    Interbase45presBDE1->setEnabled(bool(readers.interbaseBde));
    Interbase45pesnativnlinkzkuebn1->setEnabled(bool(readers.interbaseNative));
    ParadoxpresBDE1->setEnabled(bool(readers.paradoxBde));
    MSSQLpesODBC1->setEnabled(bool(readers.mssqlOdbc));
    MSSQLpesnativnlinktestovac1->setEnabled(bool(readers.mssqlNative));
    OraclepesODBCtestovac1->setEnabled(bool(readers.oracleOdbc));
    Oraclepesnativnlinktestovac1->setEnabled(bool(readers.oracleNative));
    SQLite1->setEnabled(bool(readers.sqlite));
    MariaDBMySQL1->setEnabled(bool(readers.mysql));
    PostgreSQL1->setEnabled(bool(readers.postgresql));
    // No reader exists for these two.
    MSSQLpesBDE1->setEnabled(false);
    OraclepesBDEtestovac1->setEnabled(false);

    if (design) {
        const int selected = design->SelectedCount();
        // Aligning needs something to align to, hence at least two objects.
        for (QToolButton *align : {sb_align1, sb_align2, sb_align3, sb_align4})
            align->setEnabled(selected >= 2);
        sb_paste->setEnabled(tf_design::ClipboardHasContent());
        sb_copy->setEnabled(design->HasSelection());
        sb_cut->setEnabled(design->HasSelection());
        // Without the blocker, showing the zoom would emit the box's change signal and could set
        // the zoom again through sp_zoomChange.
        const QSignalBlocker blocker(sp_zoom);
        sp_zoom->setValue(design->Zoom());
        const int depth = design->DisplayDepth();
        // For a depth from 0 to 3 exactly one of the four buttons ends up checked; depth 2, for
        // example, checks sb_v_k and clears the other three.
        sb_v_ent->setChecked(depth == 0);
        sb_v_pk->setChecked(depth == 1);
        sb_v_k->setChecked(depth == 2);
        sb_v_atr->setChecked(depth == 3);
        sb_v_fyz->setChecked(design->PhysicalView());
        sb_v_ind->setChecked(design->ShowIndexes());
        // A cheap test for every tick: an added or removed submodel changes the count and triggers
        // a refill. Two models may have equally many, which is why ActiveFormChange refills
        // without asking.
        if (cb1->count() != design->Project().submodels.Count())
            FillSubmodelList();
    } else {
        for (QToolButton *button : {sb_align1, sb_align2, sb_align3, sb_align4, sb_paste, sb_copy, sb_cut})
            button->setEnabled(false);
        // The signals are not blocked here; cb1Change ignores a negative index.
        cb1->setCurrentIndex(-1);
    }
    UpdateTitle(design);
}

void Tf_mdimain::UpdateTitle(tf_design *design)
{
    if (!design) {
        setWindowTitle("Veltrix");
        // The plain title has no [*] placeholder, so the mark for changes must be taken off as
        // well.
        setWindowModified(false);
        m_statusPanel0->clear();
        return;
    }
    const QString file = design->FileName();
    const QString name = file.isEmpty() ? tr("(untitled)") : QFileInfo(file).fileName();
    // Qt replaces [*] by a star while the window is marked as modified and by nothing otherwise,
    // so the placeholder must be in the title before setWindowModified(true).
    setWindowTitle(QString("%1[*] - Veltrix").arg(name));
    setWindowModified(design->Changed());
    const auto &project = design->Project();
    const QString target = project.typeSet ? FromAnsi(project.typeSet->Name) : QString();
    // The last percent sign has no digit after it and stays as it is: 12 entities at zoom 100 end
    // in "12 entities  |  100 %".
    m_statusPanel0->setText(
        tr("%1  |  %2 entities  |  %3 %").arg(target).arg(project.entities.Count()).arg(design->Zoom()));
}

void Tf_mdimain::FillSubmodelList()
{
    // Clearing and filling change the current index. Without the blocker cb1Change would run in
    // the middle and switch the submodel shown in the design.
    const QSignalBlocker blocker(cb1);
    cb1->clear();
    tf_design *design = ActiveDesign();
    if (!design)
        return;
    const auto &submodels = design->Project().submodels;
    for (int i = 0; i < submodels.Count(); ++i) {
        veltrix::core::TSubmodel *submodel = submodels.Items(i);
        // The box keeps bare pointers and owns nothing. They hold only as long as the project
        // keeps these submodels, so the list has to be refilled when they change.
        cb1->addItem(FromAnsi(submodel->Name), QVariant::fromValue<void *>(submodel));
    }
    // findData gives -1 when the design's current submodel is not in the list, which leaves the
    // box without a selection.
    cb1->setCurrentIndex(cb1->findData(QVariant::fromValue<void *>(design->Submodel())));
}

void Tf_mdimain::MergeDesignMenus(tf_design *design)
{
    // The actions belong to the design window. Those of a deleted window are null by now and have
    // left the menu bar by themselves; the others are only taken out, not deleted.
    for (const QPointer<QAction> &merged : std::as_const(m_mergedMenus))
        if (merged)
            MainMenu1->removeAction(merged);
    m_mergedMenus.clear();
    if (!design || !design->MainMenu1)
        return;
    // The design window's menus sit between the program's own, as long as it is active.
    for (QAction *menu : design->MainMenu1->actions()) {
        // Inserting before the same entry each time keeps the design's order: menus A and B end up
        // as A, B, Windows1.
        MainMenu1->insertAction(Windows1->menuAction(), menu);
        m_mergedMenus.append(menu);
    }
}

void Tf_mdimain::ActiveFormChange()
{
    tf_design *design = ActiveDesign();
    // A deleted window turns m_lastActive null. When the last design has gone both sides are null,
    // and there is nothing left to take out of the menu bar.
    if (design != m_lastActive) {
        MergeDesignMenus(design);
        m_lastActive = design;
    }
    // Filled before the states are updated, so that the count compared there already belongs to
    // this design.
    FillSubmodelList();
    UpdateCommandStates();
}

void Tf_mdimain::SetPalettePosition(std::uint8_t position)
{
    // m_palettePosition starts at 0, so the first valid position is carried out in any case. A
    // repeated or unknown position returns before anything is moved or saved.
    if (position == m_palettePosition || position < 1 || position > 4)
        return;
    m_palettePosition = position;
    static constexpr Qt::ToolBarArea kAreas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea,
                                                 Qt::LeftToolBarArea, Qt::RightToolBarArea};
    // The break is found through the bar it precedes, so it has to go while the bar is still in
    // the layout.
    if (m_paletteBreak)
        removeToolBarBreak(m_paletteBar);
    removeToolBar(m_paletteBar);
    addToolBar(kAreas[position - 1], m_paletteBar);
    // Only at the top is a break inserted, which puts the palette on a row of its own.
    m_paletteBreak = position == 1;
    if (m_paletteBreak)
        insertToolBarBreak(m_paletteBar);
    // removeToolBar also hides the bar, so it must be shown again.
    m_paletteBar->show();

    const bool wasHorizontal = m_previousOrientation <= 2;
    const bool horizontal = position <= 2;
    // Between top and bottom or left and right nothing is rearranged. On a change of direction x
    // and y are swapped: a control at (40, 2) moves to (2, 40), and a panel of 600 by 32 becomes
    // 32 by 600. Doing this without a change of direction would lay the palette out across its
    // bar.
    if (wasHorizontal != horizontal) {
        for (QWidget *control : Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->move(control->y(), control->x());
        Panel2->setFixedSize(Panel2->height(), Panel2->width());
    }
    m_previousOrientation = position;

    m_settings.toolbarpos = position;
    // A failed write is reported, but the palette stays where it was put for this session.
    try {
        m_settings.WriteSettings();
    } catch (const veltrix::core::IniError &error) {
        veltrix::core::ShowError(error.what());
    }
    QAction *const items[] = {Top1, Bottom1, Left1, Right1};
    for (int i = 0; i < 4; ++i)
        items[i]->setChecked(i == position - 1);
}

void Tf_mdimain::Timer1Timer()
{
    if (!m_startDone) {
        // Set before the work starts: the settings window and its like run their own event loop,
        // where the timer can tick again, and the start must not be carried out twice.
        m_startDone = true;
        if (m_settings.typeSetFileMissing) {
            // Without the type set file the program ends after the settings window, whatever was
            // chosen there. The timer stops first so that no tick arrives meanwhile, and the
            // return leaves the command line unhandled.
            Timer1->stop();
            RunConfig();
            emit terminateRequested();
            close();
            return;
        }
        HandleCommandLine();
    }
    UpdateCommandStates();
}

void Tf_mdimain::HandleCommandLine()
{
    using veltrix::shell::CommandLineRequest;
    const CommandLineRequest request = veltrix::shell::ParseCommandLine(m_arguments);
    // Only a file that exists is tried, so that an automation switch opens nothing.
    auto openIfFile = [this](const QString &file) {
        return QFileInfo(file).isFile() ? OpenModel(file) : nullptr;
    };
    switch (request.action) {
    case CommandLineRequest::Nothing:
        break;
    case CommandLineRequest::Open:
        openIfFile(request.file);
        break;
    case CommandLineRequest::PrintAndEnd: {
        tf_design *design = openIfFile(request.file);
        // When the file does not open, the program stays open instead of ending.
        if (!design)
            break;
        if (!designHooks().print) {
            veltrix::core::ShowError("Printing is not available in this build of Veltrix.");
            break;
        }
        design->Print(true);
        // Reached only after Print(true) has returned; the two cases above leave the window open
        // for normal work.
        emit terminateRequested();
        close();
        break;
    }
    case CommandLineRequest::UnknownSwitch:
    case CommandLineRequest::WrongCount:
        veltrix::core::ShowError(veltrix::platform::ToAnsi(veltrix::shell::CommandLineMessage(request)));
        break;
    }
}

bool Tf_mdimain::FormMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta)
{
    tf_design *design = ActiveDesign();
    if (!design)
        return false;
    // The modifiers are compared as a whole, so Ctrl with Shift neither zooms nor scrolls. The
    // zoom step is 10 for each event, however large the delta.
    if (modifiers == Qt::ControlModifier) {
        if (delta > 0)
            design->ZoomIn(10);
        else if (delta < 0)
            design->ZoomOut(10);
        UpdateCommandStates();
    } else if (modifiers == Qt::NoModifier && buttons == Qt::NoButton) {
        // The sign picks the direction and the design receives the amount as a positive number:
        // -120, one notch towards the user on a common mouse, becomes ScrollDown(120).
        if (delta < 0)
            design->ScrollDown(-delta);
        else if (delta > 0)
            design->ScrollUp(delta);
    }
    // With a design active the wheel counts as taken even if nothing moved, so eventFilter does
    // not pass the event on to the widget below.
    return true;
}

bool Tf_mdimain::eventFilter(QObject *watched, QEvent *event)
{
    // The check for a widget is what makes the static_cast below valid, since a filter can be
    // given events of other objects too.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // The diagram area only: the tool bar's zoom box and submodel list keep their own wheel.
        if (widget == m_mdiArea || m_mdiArea->isAncestorOf(widget)) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            // Only the vertical part counts; a purely horizontal turn arrives as delta 0.
            if (FormMouseWheel(wheel->modifiers(), wheel->buttons(), wheel->angleDelta().y()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Tf_mdimain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Handled here so that the hint goes to its own panel; QMainWindow would show it as a
        // temporary message over the status bar. An empty tip clears the panel.
        m_statusPanel1->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void Tf_mdimain::closeEvent(QCloseEvent *event)
{
    // Each design window asks about its unsaved changes; one that refuses keeps the program open.
    const auto windows = m_mdiArea->subWindowList();
    // Newest first, over a copy of the list, as closed windows leave the area. Those closed before
    // one refuses stay closed.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (!(*it)->close()) {
            event->ignore();
            return;
        }
    // Comes after the last design window has agreed, because a refused close must leave the timer
    // and the tray icon working.
    Timer1->stop();
    RxTrayIcon1->hide();
    event->accept();
}
