/*
 * Builds the window one model is edited in and keeps its tool, undo items and change state in
 * step. The constructor creates the widgets and menus, then attaches a drawing surface whose
 * context reports back through callbacks for editing, busy state and model changes. A model change
 * arrives in Commit, which records it in the undo history, repaints the panel, refreshes the undo
 * items and tells the listener. Tool choices from the menus and buttons go through SetTool, which
 * passes them on to the context, the cursor and the check marks.
 */
#include "designer/ui/design.h"

#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"
#include "designer/ui/design_convert.h"
#include "designer/ui/design_hooks.h"
#include "designer/ui/design_surface.h"
#include "designer/undo_history.h"
#include "platform/ui/mvpanel.h"

#include "core/model_check.h"
#include "core/model_file.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/schranka.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "platform/ui/cursors.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace veltrix;
using designer::tgraph_entita;
using designer::tgraph_freetext;
using designer::tgraph_razitko;
using designer::tgraph_relace;
using designer::tgraphcontext2;

namespace {

// Links a project to its window, for the project's automation methods Save and ModelClose.
class TProxyDesign2 : public core::TProxyDesign
{
public:
    // The reference stays valid because the window owns the proxy and clears the project's pointer
    // to it in its destructor.
    explicit TProxyDesign2(tf_design &window) : design(window) {}
    tf_design &design;
    void SaveModel() override { design.SaveProject(); }
    void CloseModel() override { design.ForceClose(); }
};

// The program's registered cursors; the pointer and the zoom tools keep the arrow.
QCursor cursorOfTool(int tool)
{
    // All four relation tools share one cursor, so the pointer shape does not tell them apart.
    switch (tool) {
    case tf_design::kEntity:
        return platform::ApplicationCursor(platform::kCursorNewEntity);
    case tf_design::kIdentifying:
    case tf_design::kNonIdentifying:
    case tf_design::kInformative:
    case tf_design::kManyToMany:
        return platform::ApplicationCursor(platform::kCursorRelation);
    case tf_design::kStamp:
        return platform::ApplicationCursor(platform::kCursorStamp);
    case tf_design::kFreeText:
        return platform::ApplicationCursor(platform::kCursorFreeText);
    case tf_design::kHand:
        return platform::ApplicationCursor(platform::kCursorHand);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

tf_design::tf_design(std::unique_ptr<core::tprojekt> project, QWidget *parent)
    : TForm_predek(parent), m_project(std::move(project)), m_undo(std::make_unique<designer::UndoHistory>())
{
    setObjectName("tf_design");
    // Qt deletes the window once a close is accepted, so it must be created with new, and pointers
    // to it are invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The order matters: the surface needs Mvpanel1 from BuildControls, and UpdateUndoItems needs
    // the two actions from BuildMenus.
    BuildControls();
    BuildMenus();

    m_proxy = std::make_unique<TProxyDesign2>(*this);
    // The project holds only a plain pointer to the proxy; ownership stays with m_proxy.
    m_project->design = m_proxy.get();
    AttachSurface();

    m_placementResetsTool = core::Global().delphistyle;
    // With tracking off, a scroll bar reports its new value only when the slider is released, so
    // the diagram stays still during the drag.
    ScrollBox1->horizontalScrollBar()->setTracking(core::Global().tracking);
    ScrollBox1->verticalScrollBar()->setTracking(core::Global().tracking);
    SaveDialog1->setDirectory(QString::fromStdString(core::Global().files));

    LoadViewSettings();
    // The history starts only after the view settings are loaded, and the undo items are then set
    // from that fresh history.
    m_undo->Reset(*m_project);
    UpdateUndoItems();
}

tf_design::~tf_design()
{
    // The surface was built on references to the project and the panel, so it goes first, while
    // both still exist. From here on the paint handler finds no surface and returns.
    m_surface.reset();
    // The proxy is destroyed before the project, since members are destroyed in reverse order of
    // declaration; without this the project would briefly point to a dead proxy.
    if (m_project)
        m_project->design = nullptr;
}

void tf_design::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto *tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(2, 2, 2, 2);
    // Gives each button its object name and connects it to a member slot; the buttons belong to
    // Panel1, so disabling that panel disables them together.
    const auto button = [this, tools](const char *name, const QString &text, void (tf_design::*slot)()) {
        auto *b = new QToolButton(Panel1);
        b->setObjectName(name);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
    };
    button("sb_zoomOut", tr("Zoom out"), &tf_design::sb_zoomOutClick);
    button("sb_zoomIn", tr("Zoom in"), &tf_design::sb_zoomInClick);
    button("SpeedButton10", tr("Close"), &tf_design::SpeedButton10Click);
    tools->addStretch();
    layout->addWidget(Panel1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    // The panel keeps the size ResizePanel gives it, and the scroll range follows from that. If
    // this were true, the scroll area would resize the panel itself.
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent because setWidget below hands it over to the scroll area, which
    // then owns it.
    Mvpanel1 = new TMvpanel;
    Mvpanel1->setObjectName("Mvpanel1");
    ScrollBox1->setWidget(Mvpanel1);
    layout->addWidget(ScrollBox1, 1);

    FontDialog1 = new QFontDialog(this);
    FontDialog1->setObjectName("FontDialog1");
    // Fires whenever the current font in the dialog changes, not just on OK, so the slot can run
    // several times while the dialog is open.
    connect(FontDialog1, &QFontDialog::currentFontChanged, this, &tf_design::FontDialog1Apply);
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);

    Mvpanel1->OnPanelPaint = [this](TMvpanel *) {
        // Painting can be requested while no surface is attached, as during construction or
        // destruction.
        if (!m_surface)
            return;
        // Only the visible part is painted: scrolled to 300, 200 with a viewport of 800 by 600,
        // the rectangle starts at 300, 200 and has that size.
        const QPoint at(ScrollBox1->horizontalScrollBar()->value(), ScrollBox1->verticalScrollBar()->value());
        m_surface->Paint(QRect(at, ScrollBox1->viewport()->size()));
    };
    Mvpanel1->OnMouseDown = [this](TMvpanel *, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        Mvpanel1MouseDown(b, m, x, y);
    };
    Mvpanel1->OnMouseMove = [this](TMvpanel *, Qt::MouseButtons b, Qt::KeyboardModifiers, int x, int y) {
        Mvpanel1MouseMove(b, x, y);
    };
    Mvpanel1->OnMouseUp = [this](TMvpanel *, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        Mvpanel1MouseUp(b, x, y);
    };
    Mvpanel1->OnDblClick = [this](TMvpanel *) { Mvpanel1DblClick(); };
}

// Adds an action to the menu under an object name by which findChild can find it later. A null
// slot leaves the action unconnected, for callers such as the paired view items that connect a
// lambda themselves.
QAction *tf_design::AddItem(QMenu *menu, const char *name, const QString &text, void (tf_design::*slot)())
{
    auto *action = menu->addAction(text);
    action->setObjectName(name);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void tf_design::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    // Hidden here because the frame merges these menus into its own bar. Hidden menus cannot be
    // relied on for shortcuts, which is why the actions with keys are also added to the window.
    MainMenu1->setVisible(false);

    QMenu *edit = MainMenu1->addMenu(tr("&Edit"));
    m_undoItem = AddItem(edit, "Undo1", tr("Undo"), &tf_design::Undo1Click);
    m_undoItem->setShortcut(QKeySequence::Undo);
    m_redoItem = AddItem(edit, "Redo1", tr("Redo"), &tf_design::Redo1Click);
    m_redoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Several design windows share the frame: each one's keys act only where the focus is.
    for (QAction *item : {m_undoItem, m_redoItem}) {
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context Qt looks at the widgets an action was added to, so adding it
        // to the window makes the key work for the window and its children.
        addAction(item);
    }
    edit->addSeparator();
    AddItem(edit, "Vyjmout1", tr("Cu&t"), &tf_design::Vyjmout1Click);
    AddItem(edit, "Kopirovat1", tr("&Copy"), &tf_design::Kopirovat1Click);
    AddItem(edit, "Vloit1", tr("&Paste"), &tf_design::Vloit1Click);
    QAction *deleteItem = AddItem(edit, "Delete5", tr("&Delete"), &tf_design::Deleteentita1Click);
    deleteItem->setShortcut(QKeySequence::Delete);
    deleteItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(deleteItem);
    AddItem(edit, "Selectall1", tr("Select &all"), &tf_design::Selectall1Click);
    edit->addSeparator();
    AddItem(edit, "Delova1", tr("Align left"), &tf_design::Left1Click);
    AddItem(edit, "Doprava1", tr("Align right"), &tf_design::Right1Click);
    AddItem(edit, "Nahoru1", tr("Align top"), &tf_design::Up1Click);
    AddItem(edit, "Dolu1", tr("Align bottom"), &tf_design::Down1Click);

    QMenu *tools = MainMenu1->addMenu(tr("&Tools"));
    auto *toolGroup = new QActionGroup(this);
    // The action group is exclusive by default, so checking one tool unchecks the one before. The
    // object names must match the table in SetTool, which looks the items up by name.
    const auto toolItem = [&](const char *name, const QString &text, void (tf_design::*slot)()) {
        QAction *a = AddItem(tools, name, text, slot);
        a->setCheckable(true);
        toolGroup->addAction(a);
    };
    toolItem("Pointer1", tr("Pointer"), &tf_design::sb_nicClick);
    toolItem("Entita1", tr("Entity"), &tf_design::sb_entitaClick);
    toolItem("Relace1", tr("Identifying relation"), &tf_design::sb_relaceIDClick);
    toolItem("Specifikanrelace1", tr("Non-identifying relation"), &tf_design::sb_relaceNIDClick);
    toolItem("Informanrelace1", tr("Informative relation"), &tf_design::Informativnrelace1Click);
    toolItem("RelaceMN1", tr("Many-to-many relation"), &tf_design::sb_relaceN2NClick);
    toolItem("Razitko1", tr("Stamp"), &tf_design::sb_razitkoClick);
    toolItem("Poznamka1", tr("Free text"), &tf_design::sb_freetextClick);

    QMenu *view = MainMenu1->addMenu(tr("&View"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Creates the same setting twice, in the View menu and in the popup menu, with one handler. A
    // click flips the check mark of the clicked action only, so the two marks have to be brought
    // into line separately. The handlers below therefore work out the new value from the current
    // setting, not from the mark.
    const auto pair = [&](const char *first, const char *second, const QString &text, auto toggled) {
        for (auto [menu, name] : {std::pair{view, first}, std::pair{PopupMenu1, second}}) {
            QAction *a = AddItem(menu, name, text, nullptr);
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, toggled);
        }
    };
    const char *depthNames[4][2] = {{"Entity1", "Entity2"},
                                    {"Primrnkle1", "Primrnkle2"},
                                    {"Vechnykle1", "Vechnykle2"},
                                    {"Atributy1", "Atributy2"}};
    const QString depthTexts[4] = {tr("Entity names"), tr("Primary keys"), tr("All keys"),
                                   tr("All attributes")};
    // The depth d, from 0 for entity names to 3 for all attributes, is captured by value because
    // the handler outlives the loop.
    for (int d = 0; d < 4; ++d)
        pair(depthNames[d][0], depthNames[d][1], depthTexts[d], [this, d] { ChangeDisplayDepth(d); });
    view->addSeparator();
    PopupMenu1->addSeparator();
    pair("Fyzickpohled1", "Fyzickpohled2", tr("Physical view"),
         [this] { ChangePhysicalView(!PhysicalView()); });
    pair("Indexy1", "Indexy2", tr("Indexes"), [this] { ChangeShowIndexes(!ShowIndexes()); });
    pair("Relace2", "Relace3", tr("Relation names"),
         [this] { ChangeRelationNames(!Context().showRelationNames); });
    pair("Plnnzvyrol1", "Plnnzvyrol2", tr("Full role names"),
         [this] { ChangeFullRoleNames(!Context().fullRoleNames); });
    pair("Pmry1", "Pmry2", tr("Straight lines"), [this] { ChangeStraightLines(!Context().straightLines); });
    pair("Barevnrozlienatribut1", "Barevnrozliovnatribut1", tr("Coloured attributes"),
         [this] { ChangeColourAttributes(!Context().colourAttributes); });
    pair("Stnovn1", "Stin1", tr("Shadows"), [this] { ChangeShadows(!Context().shadowsOn); });
    view->addSeparator();
    AddItem(view, "Redraw1", tr("Redraw"), &tf_design::Redraw1Click);
    AddItem(view, "Barva1", tr("Background colour..."), &tf_design::Barva1Click);
    AddItem(view, "Font2", tr("Font..."), &tf_design::Font2Click);
    PopupMenu1->addSeparator();
    AddItem(PopupMenu1, "Vloit2", tr("Paste"), &tf_design::Vloit1Click);
    AddItem(PopupMenu1, "Selectall2", tr("Select all"), &tf_design::Selectall1Click);
    AddItem(PopupMenu1, "Galerie1", tr("Paste from gallery..."), &tf_design::Galerie1Click);

    QMenu *model = MainMenu1->addMenu(tr("&Model"));
    AddItem(model, "Submodely1", tr("Submodels..."), &tf_design::Submodely1Click);
    AddItem(model, "Novsubmodel1", tr("New submodel..."), &tf_design::Novsubmodel1Click);
    AddItem(model, "Vlastnostisubmodelu1", tr("Submodel properties..."),
            &tf_design::Vlastnostisubmodelu1Click);
    model->addSeparator();
    AddItem(model, "Modelexplorer1", tr("Model explorer..."), &tf_design::Modelexplorer1Click);
    AddItem(model, "Kontrolamodelu1", tr("Check model"), &tf_design::Kontrolamodelu1Click);
    AddItem(model, "Vlastnostimodelu1", tr("Model properties..."), &tf_design::Vlastnostimodelu1Click);
    AddItem(model, "Domny1", tr("Domains..."), &tf_design::Domny1Click);
    AddItem(model, "Runvsuvky1", tr("Before and after script..."), &tf_design::Runvsuvky1Click);
    AddItem(model, "Generovnscriptu1", tr("Generate script..."), &tf_design::Generovnscriptu1Click);
    AddItem(model, "Prevodnajinouplatformu1", tr("Convert to another platform..."),
            &tf_design::Prevodnajinouplatformu1Click);

    // The context menus reuse the slots of the Edit menu for copy, cut and delete, so a change to
    // one of those slots affects every menu that offers it.
    pm_entita = new QMenu(this);
    pm_entita->setObjectName("pm_entita");
    AddItem(pm_entita, "Editentita1", tr("Edit..."), &tf_design::Editentita1Click);
    AddItem(pm_entita, "Barva2", tr("Colour..."), &tf_design::Barva2Click);
    AddItem(pm_entita, "Addselfrelation1", tr("Add self relation"), &tf_design::Addselfrelation1Click);
    AddItem(pm_entita, "Koprovat1", tr("Copy"), &tf_design::Kopirovat1Click);
    AddItem(pm_entita, "Vyjmout2", tr("Cut"), &tf_design::Vyjmout1Click);
    AddItem(pm_entita, "Pidatdogalerie1", tr("Add to gallery..."), &tf_design::Pidatdogalerie1Click);
    AddItem(pm_entita, "Deleteentita1", tr("Delete"), &tf_design::Deleteentita1Click);

    pm_razitko = new QMenu(this);
    pm_razitko->setObjectName("pm_razitko");
    AddItem(pm_razitko, "Edit2", tr("Edit..."), &tf_design::Edit2Click);
    AddItem(pm_razitko, "Delete1", tr("Delete"), &tf_design::Deleteentita1Click);

    pm_relace = new QMenu(this);
    pm_relace->setObjectName("pm_relace");
    AddItem(pm_relace, "Edit3", tr("Edit..."), &tf_design::Edit3Click);
    AddItem(pm_relace, "Delete2", tr("Delete"), &tf_design::Deleteentita1Click);

    pm_freetext = new QMenu(this);
    pm_freetext->setObjectName("pm_freetext");
    AddItem(pm_freetext, "Edit1", tr("Edit..."), &tf_design::Edit1Click);
    AddItem(pm_freetext, "Delete3", tr("Delete"), &tf_design::Deleteentita1Click);

    // Its alignment entries run the same slots as those in the Edit menu; snapping, colouring and
    // making a submodel of the chosen objects are added here.
    pm_selected = new QMenu(this);
    pm_selected->setObjectName("pm_selected");
    AddItem(pm_selected, "Left1", tr("Align left"), &tf_design::Left1Click);
    AddItem(pm_selected, "Right1", tr("Align right"), &tf_design::Right1Click);
    AddItem(pm_selected, "Up1", tr("Align top"), &tf_design::Up1Click);
    AddItem(pm_selected, "Down1", tr("Align bottom"), &tf_design::Down1Click);
    AddItem(pm_selected, "Zarovnatdomky1", tr("Snap to grid"), &tf_design::Zarovnatdomky1Click);
    AddItem(pm_selected, "Barva3", tr("Colour..."), &tf_design::Barva3Click);
    AddItem(pm_selected, "Kopirovat2", tr("Copy"), &tf_design::Kopirovat1Click);
    AddItem(pm_selected, "VyjmoutClick", tr("Cut"), &tf_design::Vyjmout1Click);
    AddItem(pm_selected, "Novysubmodel1", tr("New submodel of these..."), &tf_design::Novysubmodel1Click);
    AddItem(pm_selected, "Pidatdogalerie2", tr("Add to gallery..."), &tf_design::Pidatdogalerie1Click);
    AddItem(pm_selected, "Delete4", tr("Delete"), &tf_design::Deleteentita1Click);
}

void tf_design::AttachSurface()
{
    // The new surface is built before an old one is released. It brings its own context, so the
    // tool and the callbacks must be set again each time, or drawing would go on without reporting
    // changes.
    m_surface = std::make_unique<DesignSurface>(*m_project, *Mvpanel1);
    tgraphcontext2 &context = m_surface->view.context;
    context.tool = static_cast<std::uint8_t>(m_tool);
    context.onEdit = [this](designer::tgraph_base *object) { EditObject(object); };
    // Qt keeps override cursors on a stack, so each call with true needs a matching call with
    // false; a missing one would leave the wait cursor on for the whole application.
    context.onBusy = [this](bool busy) {
        Panel1->setEnabled(!busy);
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    context.onChange = [this](const std::string &name) { Commit(name); };
    ResizePanel();
}

// Turns the drawing area into device pixels at the current scale. It has to run again whenever the
// scale or the area changes, since the scroll range depends on the panel's size.
void tf_design::ResizePanel()
{
    const tgraphcontext2 &context = Context();
    Mvpanel1->resize(context.ToDeviceX(context.areaWidth), context.ToDeviceY(context.areaHeight));
}

core::tprojekt &tf_design::Project() const
{
    return *m_project;
}
// Needs an attached surface: the pointer is not tested, so this must not be called before
// AttachSurface or after the surface is released.
tgraphcontext2 &tf_design::Context() const
{
    return m_surface->view.context;
}
const designer::DiagramView &tf_design::View() const
{
    return m_surface->view;
}
QString tf_design::FileName() const
{
    return QString::fromStdString(m_project->fileName);
}
bool tf_design::Changed() const
{
    return m_project->changed;
}

void tf_design::Notify()
{
    // Calling an empty std::function throws, so a window without a listener has to be skipped.
    if (OnDesignChange)
        OnDesignChange(this);
}

void tf_design::Commit(const std::string &name)
{
    // A gesture can compare this counter with the value saved at its start to learn whether it
    // changed the model.
    ++m_commits;
    m_project->changed = true;
    m_undo->Commit(*m_project, name);
    // Relation lines follow the boxes they join, far beyond the boxes' own areas.
    Mvpanel1->update();
    // Must follow the history's commit, because the item texts are read from it; the listener
    // comes last and so sees the finished state.
    UpdateUndoItems();
    Notify();
}

// Call after anything that moves the history. A change named Move gives the text "Undo Move"; with
// nothing to undo the item is disabled and loses the name, and redo works alike.
void tf_design::UpdateUndoItems()
{
    m_undoItem->setEnabled(m_undo->CanUndo());
    m_undoItem->setText(m_undo->CanUndo() ? tr("Undo %1").arg(QString::fromStdString(m_undo->UndoName()))
                                          : tr("Undo"));
    m_redoItem->setEnabled(m_undo->CanRedo());
    m_redoItem->setText(m_undo->CanRedo() ? tr("Redo %1").arg(QString::fromStdString(m_undo->RedoName()))
                                          : tr("Redo"));
}

// ---- tools ----

void tf_design::SetTool(int tool, bool sticky)
{
    // Stored even when the tool stays the same, so choosing the current tool again can change the
    // sticky flag alone, without notifying the listener.
    m_sticky = sticky;
    if (tool != m_tool) {
        m_tool = tool;
        Context().tool = static_cast<std::uint8_t>(tool);
        Mvpanel1->setCursor(cursorOfTool(tool));
        static const char *const items[] = {"Pointer1",        "Entita1",   "Relace1",  "Specifikanrelace1",
                                            "Informanrelace1", "RelaceMN1", "Razitko1", "Poznamka1"};
        // The table covers tools 0 to 7. The zoom tools (9 and 10) and the hand (11) have no menu
        // item, and the test keeps them from reading past its end.
        if (tool >= 0 && tool <= kFreeText)
            if (auto *item = findChild<QAction *>(items[tool]))
                item->setChecked(true);
        Notify();
    }
    // The pointer places nothing, so the flag is dropped and the next placing tool starts without
    // it.
    if (tool == kPointer)
        m_sticky = false;
}

void tf_design::AfterPlacement()
{
    // With resetting on and no sticky flag, placing one entity returns to the pointer. If either
    // condition fails, the tool stays ready for the next object.
    if (m_placementResetsTool && !m_sticky)
        SetTool(kPointer);
}

void tf_design::sb_nicClick()
{
    SetTool(kPointer, m_sticky);
}
void tf_design::sb_entitaClick()
{
    // Passing the present flag on keeps a sticky choice when switching from one placing tool to
    // another; the default argument would clear it.
    SetTool(kEntity, m_sticky);
}
void tf_design::sb_relaceIDClick()
{
    SetTool(kIdentifying, m_sticky);
}
void tf_design::sb_relaceNIDClick()
{
    SetTool(kNonIdentifying, m_sticky);
}
void tf_design::sb_relaceinfoClick()
{
    SetTool(kInformative, m_sticky);
}
void tf_design::Informativnrelace1Click()
{
    // Selects the same tool as sb_relaceinfoClick; the Tools menu is connected to this slot.
    SetTool(kInformative, m_sticky);
}
void tf_design::sb_relaceN2NClick()
{
    SetTool(kManyToMany, m_sticky);
}
void tf_design::sb_razitkoClick()
{
    SetTool(kStamp, m_sticky);
}
void tf_design::sb_freetextClick()
{
    SetTool(kFreeText, m_sticky);
}
void tf_design::sb_zoomOutClick()
{
    // Only selects the zoom tool and leaves the scale as it is. The sticky flag passes through, so
    // a placing tool chosen next still has it.
    SetTool(kZoomOut, m_sticky);
}
void tf_design::sb_zoomInClick()
{
    SetTool(kZoomIn, m_sticky);
}
