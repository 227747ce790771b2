/*
 * Builds the main window around an area of design windows: menus, tool bar, tool palette, status
 * bar, dialogs, cursors and tray icon, and connects their controls to the window's slots. Menu
 * entries and buttons for the same command mostly share one slot, so a change to such a slot
 * affects both. The constructor runs the Build methods in order, as later steps use the menus,
 * bars and resources that earlier ones made. Most objects are children of the window or of its
 * parts and go with them; the destructor first cuts the ways by which the area and its designs
 * could call back.
 */
#include "shell/mdi.h"

#include "core/tglobal.h"
#include "designer/ui/design.h"
#include "platform/ui/cursors.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/sb.h"
#include "shell/help.h"
#include "shell/recent_files.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The resources of a static library are registered by hand, outside any namespace.
static void InitShellResources()
{
    // A static library's resource object is linked and registered only when something refers to
    // it, and this macro is that reference. Pictures from a resource that is not registered come
    // out empty, with no error.
    Q_INIT_RESOURCE(shell);
}

namespace {

// In milliseconds, so Timer1Timer runs about five times a second.
constexpr int kTimerInterval = 200;
// The distance in pixels from one palette button to the next; a button itself is one pixel
// smaller, which leaves a gap.
constexpr int kPaletteButton = 30;

// The name must match the resource path exactly; one that does not exist gives an icon without a
// picture rather than a failure.
QIcon PaletteIcon(const char *name)
{
    return QIcon(QString(":/icons/") + name);
}

} // namespace

Tf_mdimain::Tf_mdimain(veltrix::core::tglobal &settings, QStringList arguments, bool automation,
                       QWidget *parent)
    : QMainWindow(parent), m_settings(settings), m_arguments(std::move(arguments)), m_automation(automation)
{
    // Has to come before the first icon or cursor is loaded from the resources.
    InitShellResources();
    setObjectName("Tf_mdimain");
    setWindowTitle("Veltrix");
    resize(1000, 700);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("MdiArea");
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    // Placement is restored when the window is first shown and kept whenever it is hidden.
    FormStorage1 = new veltrix::platform::FormStorage(this);
    FormStorage1->setObjectName("FormStorage1");
    // Takes a copy of the settings file's path as it is now; assigning another path to the
    // settings later does not reach it.
    m_recentFiles = std::make_unique<RecentFiles>(QString::fromStdString(m_settings.settingsFile));
    OpenDialog1 = new QFileDialog(this, tr("Open model"));
    OpenDialog1->setObjectName("OpenDialog1");
    // Lets the user pick several files at once, and only files that exist.
    OpenDialog1->setFileMode(QFileDialog::ExistingFiles);
    OpenDialog1->setNameFilters({tr("Veltrix models (*.vtx)"), tr("All files (*)")});
    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName("FontDialog1");
    // This signal comes while the user is still choosing in the dialog, not just on OK, so the
    // slot must be fit to run repeatedly.
    connect(FontDialog1, &QFontDialog::currentFontChanged, this, &Tf_mdimain::FontDialog1Apply);
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");
    // The print dialog and the page set-up dialog work on the same m_printer, so what is set in
    // one is the starting point of the other.
    PrintDialog1 = new QPrintDialog(&m_printer, this);
    PrintDialog1->setObjectName("PrintDialog1");
    PrinterSetupDialog1 = new QPageSetupDialog(&m_printer, this);
    PrinterSetupDialog1->setObjectName("PrinterSetupDialog1");

    // The order matters: the menus come first because the tray icon below needs TrayMenu, and the
    // tool bar is added before the palette because both go to the top area in the order of adding.
    BuildMenus();
    BuildToolBar();
    BuildPalette();
    BuildStatusBar();

    // Inverted once so that the first update sets every palette control explicitly.
    m_paletteEnabled = !m_paletteEnabled;
    // Connected after the bars are built, so an activation cannot reach the slot through this
    // signal while the controls are still missing.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &Tf_mdimain::ActiveFormChange);
    // Installed on the application, so eventFilter sees the events of other windows and widgets
    // too, not just this window's. The destructor takes it off again.
    qApp->installEventFilter(this);

    m_previousOrientation = 1;
    // At 0 the palette stays where BuildPalette put it, in the top area.
    if (m_settings.toolbarpos != 0)
        SetPalettePosition(m_settings.toolbarpos);

    // Started once the controls exist. The ticks are delivered by the event loop, so a long call
    // in this thread delays them.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &Tf_mdimain::Timer1Timer);
    Timer1->start();
    RegisterCursors();

    // Uses the application icon as set at this moment; an icon set on the application later does
    // not reach the tray.
    RxTrayIcon1 = new QSystemTrayIcon(QApplication::windowIcon(), this);
    RxTrayIcon1->setObjectName("RxTrayIcon1");
    RxTrayIcon1->setToolTip("Veltrix");
    // The tray icon does not take ownership of the menu; TrayMenu is a child of this window.
    RxTrayIcon1->setContextMenu(TrayMenu);
    // The tray icon is created either way but shown here only for an automation start.
    if (m_automation)
        RxTrayIcon1->show();

    // Comes last, when both the Reopen1 submenu and m_recentFiles exist.
    FillRecentMenu();
}

// The area is a child widget, and children are deleted by the base class destructor, after this
// body and after this class's own members are gone.
Tf_mdimain::~Tf_mdimain()
{
    // The design windows go with the area after this window's own parts: nothing of theirs may
    // call back into it then.
    qApp->removeEventFilter(this);
    // The area can signal a change of active window while its windows are closing, and the slot
    // would then run on a window already half destroyed.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // A frame whose widget is not a tf_design is passed over; for the others the callback into
    // this window is cleared.
    for (QMdiSubWindow *frame : m_mdiArea->subWindowList())
        if (auto *design = qobject_cast<tf_design *>(frame->widget()))
            design->OnDesignChange = nullptr;
}

// Makes an action owned by the window, even when it is shown in a menu, so it can be found by name
// among the window's children. A null slot leaves the connecting to the caller, and a null menu
// gives an action that is in no menu yet.
QAction *Tf_mdimain::AddAction(QMenu *menu, const char *name, const QString &text, void (Tf_mdimain::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    if (menu)
        menu->addAction(action);
    return action;
}

void Tf_mdimain::BuildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    // The menu and the entry that opens it get different names, such as "Files1" and "Files1Item",
    // so that a search by name tells them apart. The owner is only the parent: a menu shows up in
    // a bar or another menu after addMenu.
    auto menu = [this](QWidget *owner, const char *name, const QString &title) {
        auto *created = new QMenu(title, owner);
        created->setObjectName(name);
        created->menuAction()->setObjectName(QString(name) + "Item");
        return created;
    };
    // addSeparator makes the menu the parent; the separator is moved to the window so that it is
    // owned like the actions from AddAction. The menu still shows it in its place.
    auto separator = [this](QMenu *owner, const char *name) {
        QAction *action = owner->addSeparator();
        action->setParent(this);
        action->setObjectName(name);
    };

    Files1 = menu(this, "Files1", tr("&File"));
    New1 = AddAction(Files1, "New1", tr("&New model..."), &Tf_mdimain::sb_newClick);
    New1->setShortcut(QKeySequence::New);
    Open1 = AddAction(Files1, "Open1", tr("&Open..."), &Tf_mdimain::sb_openClick);
    Open1->setShortcut(QKeySequence::Open);
    // Created empty and with Files1 as its parent, unlike the top menus, whose parent is the
    // window.
    Reopen1 = menu(Files1, "Reopen1", tr("Open &recent"));
    Files1->addMenu(Reopen1);
    Save1 = AddAction(Files1, "Save1", tr("&Save"), &Tf_mdimain::sb_saveClick);
    Save1->setShortcut(QKeySequence::Save);
    Saveas1 = AddAction(Files1, "Saveas1", tr("Save &as..."), &Tf_mdimain::Saveas1Click);
    Close1 = AddAction(Files1, "Close1", tr("&Close"), &Tf_mdimain::Close1Click);
    separator(Files1, "N1");
    Print1 = AddAction(Files1, "Print1", tr("&Print..."), &Tf_mdimain::sb_printClick);
    Print1->setShortcut(QKeySequence::Print);
    Printsetup1 = AddAction(Files1, "Printsetup1", tr("Print set&up..."), &Tf_mdimain::Printsetup1Click);
    Tiskreportu1 = AddAction(Files1, "Tiskreportu1", tr("&Reports..."), &Tf_mdimain::sb_reportyClick);
    separator(Files1, "N2");
    Nastavenprosted1 =
        AddAction(Files1, "Nastavenprosted1", tr("S&ettings..."), &Tf_mdimain::Nastavenprosted1Click);
    separator(Files1, "N6");
    Exit1 = AddAction(Files1, "Exit1", tr("E&xit"), &Tf_mdimain::Exit1Click);
    Exit1->setShortcut(QKeySequence::Quit);
    MainMenu1->addMenu(Files1);

    Reverseengineering1 = menu(this, "Reverseengineering1", tr("&Reverse engineering"));
    Interbase45presBDE1 =
        AddAction(Reverseengineering1, "Interbase45presBDE1", tr("InterBase (catalog tables)..."),
                  &Tf_mdimain::Interbase45presBDE1Click);
    Interbase45pesnativnlinkzkuebn1 = AddAction(Reverseengineering1, "Interbase45pesnativnlinkzkuebn1",
                                                tr("InterBase / Firebird (native client)..."),
                                                &Tf_mdimain::Interbase45pesnativnlinkzkuebn1Click);
    separator(Reverseengineering1, "N7");
    ParadoxpresBDE1 = AddAction(Reverseengineering1, "ParadoxpresBDE1", tr("Paradox tables..."),
                                &Tf_mdimain::ParadoxpresBDE1Click);
    MSSQLpesBDE1 = AddAction(Reverseengineering1, "MSSQLpesBDE1", tr("MS SQL Server (BDE)"),
                             &Tf_mdimain::MSSQLpesBDE1Click);
    MSSQLpesODBC1 = AddAction(Reverseengineering1, "MSSQLpesODBC1", tr("MS SQL Server (ODBC)..."),
                              &Tf_mdimain::MSSQLpesODBC1Click);
    MSSQLpesnativnlinktestovac1 =
        AddAction(Reverseengineering1, "MSSQLpesnativnlinktestovac1", tr("MS SQL Server (native client)..."),
                  &Tf_mdimain::MSSQLpesnativnlinktestovac1Click);
    OraclepesBDEtestovac1 = AddAction(Reverseengineering1, "OraclepesBDEtestovac1", tr("Oracle (BDE)"),
                                      &Tf_mdimain::OraclepesBDEtestovac1Click);
    OraclepesODBCtestovac1 = AddAction(Reverseengineering1, "OraclepesODBCtestovac1", tr("Oracle (ODBC)..."),
                                       &Tf_mdimain::OraclepesODBCtestovac1Click);
    Oraclepesnativnlinktestovac1 =
        AddAction(Reverseengineering1, "Oraclepesnativnlinktestovac1", tr("Oracle (native client)..."),
                  &Tf_mdimain::Oraclepesnativnlinktestovac1Click);
    separator(Reverseengineering1, "N_direct");
    SQLite1 = AddAction(Reverseengineering1, "SQLite1", tr("SQLite database..."), &Tf_mdimain::SQLite1Click);
    MariaDBMySQL1 = AddAction(Reverseengineering1, "MariaDBMySQL1", tr("MariaDB / MySQL..."),
                              &Tf_mdimain::MariaDBMySQL1Click);
    PostgreSQL1 =
        AddAction(Reverseengineering1, "PostgreSQL1", tr("PostgreSQL..."), &Tf_mdimain::PostgreSQL1Click);
    MainMenu1->addMenu(Reverseengineering1);

    Windows1 = menu(this, "Windows1", tr("&Window"));
    Tile1 = AddAction(Windows1, "Tile1", tr("&Tile"), &Tf_mdimain::Tile1Click);
    Cascade1 = AddAction(Windows1, "Cascade1", tr("&Cascade"), &Tf_mdimain::Cascade1Click);
    Arangeicons1 = AddAction(Windows1, "Arangeicons1", tr("&Arrange icons"), &Tf_mdimain::Arangeicons1Click);
    Minimizeall1 = AddAction(Windows1, "Minimizeall1", tr("&Minimize all"), &Tf_mdimain::Minimizeall1Click);
    separator(Windows1, "N3");
    Closeall1 = AddAction(Windows1, "Closeall1", tr("C&lose all"), &Tf_mdimain::Closeall1Click);
    MainMenu1->addMenu(Windows1);

    Help1 = menu(this, "Help1", tr("&Help"));
    Index1 = AddAction(Help1, "Index1", tr("&User guide"), &Tf_mdimain::Index1Click);
    Index1->setShortcut(QKeySequence::HelpContents);
    // Passes no slot because AddAction takes only member functions without arguments, while this
    // entry has to name a section of the guide.
    Context1 = AddAction(Help1, "Context1", tr("&Getting started"), nullptr);
    // With this window as context, the connection ends when the window does.
    connect(Context1, &QAction::triggered, this, [] { veltrix::shell::ShowUserGuide("start"); });
    separator(Help1, "N5");
    About1 = AddAction(Help1, "About1", tr("&About Veltrix..."), &Tf_mdimain::About1Click);
    MainMenu1->addMenu(Help1);

    // Not added to the menu bar: BuildPalette opens it on a right click on the palette.
    PopupMenu1 = menu(this, "PopupMenu1", tr("Palette"));
    Top1 = AddAction(PopupMenu1, "Top1", tr("&Top"), &Tf_mdimain::Top1Click);
    Bottom1 = AddAction(PopupMenu1, "Bottom1", tr("&Bottom"), &Tf_mdimain::Bottom1Click);
    Left1 = AddAction(PopupMenu1, "Left1", tr("&Left"), &Tf_mdimain::Left1Click);
    Right1 = AddAction(PopupMenu1, "Right1", tr("&Right"), &Tf_mdimain::Right1Click);
    // Exclusive, so that choosing the position the palette has keeps its check mark.
    auto *positions = new QActionGroup(this);
    // Nothing is checked at this point; the group only sees to it that checking one position
    // clears the others.
    for (QAction *position : {Top1, Bottom1, Left1, Right1}) {
        position->setCheckable(true);
        positions->addAction(position);
    }

    // Kept out of the menu bar as well; the constructor hands it to the tray icon. Its last entry
    // runs the same slot as the one in the Help menu.
    TrayMenu = menu(this, "TrayMenu", "Veltrix");
    Show1 = AddAction(TrayMenu, "Show1", tr("&Show"), &Tf_mdimain::Show1Click);
    Hide1 = AddAction(TrayMenu, "Hide1", tr("&Hide"), &Tf_mdimain::Hide1Click);
    separator(TrayMenu, "N4");
    Veltrix1 = AddAction(TrayMenu, "Veltrix1", tr("&About Veltrix..."), &Tf_mdimain::About1Click);
}

// Appends a button to Panel1, so the order of the calls is the order on the bar and Panel1 must
// exist already. A checkable button has changed its state by the time clicked is sent, so the slot
// finds the new state in isChecked().
QToolButton *Tf_mdimain::AddSpeedButton(const char *name, const QString &text, const QString &hint,
                                        void (Tf_mdimain::*slot)(), bool checkable)
{
    auto *button = new QToolButton(Panel1);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    // Shown in the status bar while the mouse is over the button, where it covers the two panels
    // for that time.
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    if (slot)
        connect(button, &QToolButton::clicked, this, slot);
    Panel1->addWidget(button);
    return button;
}

void Tf_mdimain::BuildToolBar()
{
    Panel1 = new QToolBar(tr("Tool bar"), this);
    Panel1->setObjectName("Panel1");
    Panel1->setMovable(false);
    // Text is the rule on this bar; withIcon below makes the exception for single buttons.
    Panel1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Panel1->setStyleSheet("QToolButton { padding: 1px 1px; }");
    addToolBar(Qt::TopToolBarArea, Panel1);
    QStyle *style = this->style();
    // Works on a finished button: the text set by AddSpeedButton remains, but only the style's
    // icon is shown.
    auto withIcon = [style](QToolButton *button, QStyle::StandardPixmap pixmap) {
        button->setIcon(style->standardIcon(pixmap));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };

    sb_new = AddSpeedButton("sb_new", tr("New"), tr("New model"), &Tf_mdimain::sb_newClick);
    withIcon(sb_new, QStyle::SP_FileIcon);
    sb_open = AddSpeedButton("sb_open", tr("Open"), tr("Open a model"), &Tf_mdimain::sb_openClick);
    withIcon(sb_open, QStyle::SP_DialogOpenButton);
    sb_save = AddSpeedButton("sb_save", tr("Save"), tr("Save the model"), &Tf_mdimain::sb_saveClick);
    withIcon(sb_save, QStyle::SP_DialogSaveButton);
    sb_print = AddSpeedButton("sb_print", tr("Print"), tr("Print the diagram"), &Tf_mdimain::sb_printClick);
    sb_end = AddSpeedButton("sb_end", tr("Exit"), tr("End Veltrix"), &Tf_mdimain::sb_endClick);
    withIcon(sb_end, QStyle::SP_DialogCloseButton);
    Panel1->addSeparator();
    sb_cut = AddSpeedButton("sb_cut", tr("Cut"), tr("Cut the selection"), &Tf_mdimain::sb_cutClick);
    sb_copy = AddSpeedButton("sb_copy", tr("Copy"), tr("Copy the selection"), &Tf_mdimain::sb_copyClick);
    sb_paste =
        AddSpeedButton("sb_paste", tr("Paste"), tr("Paste the model clipboard"), &Tf_mdimain::sb_pasteClick);
    Panel1->addSeparator();
    sb_dictionary = AddSpeedButton("sb_dictionary", tr("Dict"), tr("Dictionary of domains"),
                                   &Tf_mdimain::sb_dictionaryClick);
    sb_razitko_edit = AddSpeedButton("sb_razitko_edit", tr("Props"), tr("Model properties and stamp"),
                                     &Tf_mdimain::sb_razitko_editClick);
    sb_tree = AddSpeedButton("sb_tree", tr("Tree"), tr("Model explorer"), &Tf_mdimain::sb_treeClick);
    sb_submodels =
        AddSpeedButton("sb_submodels", tr("Subm"), tr("Submodels"), &Tf_mdimain::sb_submodelsClick);
    sb_check = AddSpeedButton("sb_check", tr("Check"), tr("Check the model"), &Tf_mdimain::sb_checkClick);
    sb_gener = AddSpeedButton("sb_gener", tr("SQL"), tr("Generate the script"), &Tf_mdimain::sb_generClick);
    Panel1->addSeparator();
    sb_align1 = AddSpeedButton("sb_align1", tr("\u2912"), tr("Align top edges"), &Tf_mdimain::sb_align1Click);
    sb_align2 =
        AddSpeedButton("sb_align2", tr("\u21e4"), tr("Align left edges"), &Tf_mdimain::sb_align2Click);
    sb_align3 =
        AddSpeedButton("sb_align3", tr("\u21e5"), tr("Align right edges"), &Tf_mdimain::sb_align3Click);
    sb_align4 =
        AddSpeedButton("sb_align4", tr("\u2913"), tr("Align bottom edges"), &Tf_mdimain::sb_align4Click);
    Panel1->addSeparator();
    // This and the five view buttons after it are checkable and belong to no button group, so Qt
    // itself allows any combination of them to be down.
    sb_v_ent = AddSpeedButton("sb_v_ent", tr("E"), tr("Show entity names"), &Tf_mdimain::sb_v_entClick, true);
    sb_v_pk = AddSpeedButton("sb_v_pk", tr("PK"), tr("Show primary keys"), &Tf_mdimain::sb_v_pkClick, true);
    sb_v_k = AddSpeedButton("sb_v_k", tr("K"), tr("Show all keys"), &Tf_mdimain::sb_v_kClick, true);
    sb_v_atr =
        AddSpeedButton("sb_v_atr", tr("A"), tr("Show all attributes"), &Tf_mdimain::sb_v_atrClick, true);
    sb_v_fyz = AddSpeedButton("sb_v_fyz", tr("Phys"), tr("Physical view"), &Tf_mdimain::sb_v_fyzClick, true);
    sb_v_ind = AddSpeedButton("sb_v_ind", tr("Idx"), tr("Show indexes"), &Tf_mdimain::sb_v_indClick, true);
    sb_font = AddSpeedButton("sb_font", tr("Font"), tr("Diagram font"), &Tf_mdimain::sb_fontClick);
    sb_color = AddSpeedButton("sb_color", tr("Colour"), tr("Diagram colour"), &Tf_mdimain::sb_colorClick);
    Panel1->addSeparator();
    sp_zoom = new QSpinBox(Panel1);
    sp_zoom->setObjectName("sp_zoom");
    // A new spin box holds 0, which this range raises to 10. That happens before the connect
    // below, so it does not reach sp_zoomChange. Steps stop at the limits: up from 250 gives 255,
    // and down from there 245.
    sp_zoom->setRange(10, 255);
    sp_zoom->setSingleStep(10);
    sp_zoom->setSuffix(" %");
    sp_zoom->setToolTip(tr("Zoom"));
    // valueChanged is also sent when code sets a new value, so setting the zoom from the program
    // runs the slot as well, unless signals are blocked.
    connect(sp_zoom, &QSpinBox::valueChanged, this, &Tf_mdimain::sp_zoomChange);
    Panel1->addWidget(sp_zoom);
    cb1 = new QComboBox(Panel1);
    cb1->setObjectName("cb1");
    cb1->setMinimumContentsLength(12);
    cb1->setToolTip(tr("Submodel shown"));
    // Unlike the zoom box, activated is sent only for a choice by the user, so filling the list or
    // setting the current entry in code does not run cb1Change.
    connect(cb1, &QComboBox::activated, this, &Tf_mdimain::cb1Change);
    Panel1->addWidget(cb1);
    Panel1->addSeparator();
    sb_options = AddSpeedButton("sb_options", tr("Settings"), tr("Settings"), &Tf_mdimain::sb_optionsClick);
    // Runs the same slot as the Print set-up entry in the File menu.
    SpeedButton1 =
        AddSpeedButton("SpeedButton1", tr("Setup"), tr("Printer set-up"), &Tf_mdimain::Printsetup1Click);
    sb_help = AddSpeedButton("sb_help", tr("Help"), tr("User guide"), &Tf_mdimain::sb_helpClick);
    withIcon(sb_help, QStyle::SP_DialogHelpButton);
}

// Puts the tools on a plain panel inside a tool bar of its own. The panel has no layout: buttons
// are placed by coordinates, and one exclusive group holds them all.
void Tf_mdimain::BuildPalette()
{
    m_paletteBar = new QToolBar(tr("Tool palette"), this);
    m_paletteBar->setObjectName("PaletteBar");
    m_paletteBar->setMovable(false);
    // Otherwise a right click beside the panel would bring up the main window's own menu for
    // hiding and showing tool bars.
    m_paletteBar->setContextMenuPolicy(Qt::PreventContextMenu);
    Panel2 = new QWidget(m_paletteBar);
    Panel2->setObjectName("Panel2");
    Panel2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point relative to Panel2, while popup wants screen coordinates. popup
    // returns at once and does not wait for a choice.
    connect(Panel2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Panel2->mapToGlobal(at)); });
    m_toolGroup = new QButtonGroup(this);
    // At most one tool is down, and clicking the one that is down does not release it.
    m_toolGroup->setExclusive(true);

    // Counts the buttons placed so far. The lambdas share it by reference, so the order of the
    // calls below is the order on the palette.
    int index = 0;
    // Laid out in a row: the palette is designed horizontal.
    auto place = [&](QToolButton *button, const char *name, const QString &hint, const QIcon &icon) {
        button->setObjectName(name);
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The first button starts at x = 2, the second at 32 and the eighth at 212; each is 29
        // pixels wide and high.
        button->setGeometry(2 + index * kPaletteButton, 2, kPaletteButton - 1, kPaletteButton - 1);
        m_toolGroup->addButton(button);
        ++index;
    };
    // For tools without a Shift variant: an ordinary button whose click goes straight to the slot.
    auto plain = [&](const char *name, const QString &hint, const QIcon &icon, void (Tf_mdimain::*slot)()) {
        auto *button = new QToolButton(Panel2);
        place(button, name, hint, icon);
        connect(button, &QToolButton::clicked, this, slot);
        return button;
    };
    // For tools that can stay selected. TMarkButton reports through two callbacks instead of the
    // clicked signal, one of them for Shift; the sender they pass is not needed, as each button
    // has slots of its own.
    auto marked = [&](const char *name, const QString &hint, const QIcon &icon, void (Tf_mdimain::*slot)(),
                      void (Tf_mdimain::*shiftSlot)()) {
        auto *button = new TMarkButton(Panel2);
        place(button, name, hint, icon);
        button->OnClick = [this, slot](QObject *) { (this->*slot)(); };
        button->OnClickShift = [this, shiftSlot](QObject *) { (this->*shiftSlot)(); };
        return button;
    };
    // Added only to the hints of buttons made by marked; the pointer and the informative relation
    // have no Shift variant.
    const QString repeat = tr(" (Shift+click: keep the tool)");
    sb_nic = plain("sb_nic", tr("Select and move"), PaletteIcon("pointer"), &Tf_mdimain::sb_nicClick);
    sb_entita = marked("sb_entita", tr("New entity") + repeat, PaletteIcon("entity"),
                       &Tf_mdimain::sb_entitaClick, &Tf_mdimain::sb_entitaClickShift);
    sb_relaceID = marked("sb_relaceID", tr("Identifying relation") + repeat, PaletteIcon("rel_id"),
                         &Tf_mdimain::sb_relaceIDClick, &Tf_mdimain::sb_relaceIDClickShift);
    sb_relaceNID = marked("sb_relaceNID", tr("Non-identifying relation") + repeat, PaletteIcon("rel_nid"),
                          &Tf_mdimain::sb_relaceNIDClick, &Tf_mdimain::sb_relaceNIDClickShift);
    sb_relaceinfo = plain("sb_relaceinfo", tr("Informative relation"), PaletteIcon("rel_info"),
                          &Tf_mdimain::sb_relaceinfoClick);
    sb_relacen2n = marked("sb_relacen2n", tr("Many-to-many relation") + repeat, PaletteIcon("rel_mn"),
                          &Tf_mdimain::sb_relacen2nClick, &Tf_mdimain::sb_relacen2nClickShift);
    sb_razitko = marked("sb_razitko", tr("Stamp") + repeat, PaletteIcon("stamp"),
                        &Tf_mdimain::sb_razitkoClick, &Tf_mdimain::sb_razitkoClickShift);
    sb_freetext = marked("sb_freetext", tr("Free text") + repeat, PaletteIcon("freetext"),
                         &Tf_mdimain::sb_freetextClick, &Tf_mdimain::sb_freetextClickShift);
    // An exclusive group starts with nothing checked, so the pointer is put down here. setChecked
    // does not send clicked, so sb_nicClick does not run.
    sb_nic->setChecked(true);
    // Without a layout the panel has no size of its own to offer the tool bar, so it is fixed from
    // the count: eight buttons give 244 by 33 pixels. A button added above widens it by 30.
    Panel2->setFixedSize(4 + index * kPaletteButton, 3 + kPaletteButton);
    m_paletteBar->addWidget(Panel2);
    addToolBar(Qt::TopToolBarArea, m_paletteBar);
}

// The first panel keeps at least 200 pixels and the second takes the remaining width through its
// stretch factor. Both are normal widgets, which a temporary message hides until it is cleared.
void Tf_mdimain::BuildStatusBar()
{
    statusBar()->setObjectName("StatusBar1");
    m_statusPanel0 = new QLabel(this);
    m_statusPanel0->setObjectName("StatusPanel0");
    m_statusPanel0->setMinimumWidth(200);
    m_statusPanel1 = new QLabel(this);
    m_statusPanel1->setObjectName("StatusPanel1");
    statusBar()->addWidget(m_statusPanel0);
    statusBar()->addWidget(m_statusPanel1, 1);
}

// Ties cursor numbers to pictures from the resources, so InitShellResources must have run before.
void Tf_mdimain::RegisterCursors()
{
    using namespace veltrix::platform;
    struct Entry
    {
        // The hot spot is the pixel of the picture that does the pointing, counted from its upper
        // left corner: for the finger 11 to the right and 1 down.
        int number;
        const char *name;
        int hotX, hotY;
    };
    static constexpr Entry kCursors[] = {
        {kCursorNewEntity, "NEW_ENTITA", 0, 0}, {kCursorRelation, "RELACE_ID", 8, 8},
        {kCursorStamp, "RAZITKO", 8, 8},        {kCursorFreeText, "FREETEXT", 8, 8},
        {kCursorHand, "HAND", 14, 14},          {kCursorFinger, "FINGER", 11, 1}};
    // A new cursor needs only a row in the table and a picture under that exact name in the
    // resources.
    for (const Entry &entry : kCursors)
        RegisterCursor(entry.number,
                       QCursor(QPixmap(QString(":/cursors/") + entry.name), entry.hotX, entry.hotY));
}
