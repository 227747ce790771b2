// The design window's display settings, zoom, scrolling, font and background colour.
#include "designer/ui/design.h"

#include "designer/graph_entita.h"
#include "designer/ui/design_convert.h"
#include "designer/ui/design_surface.h"
#include "designer/undo_history.h"
#include "platform/ui/mvpanel.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/submodel.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace veltrix;

namespace {

// These limits bind only the stepwise ZoomIn and ZoomOut; SetZoom itself takes 1 to 255.
constexpr int kMaximumZoom = 140;
constexpr int kMinimumZoom = 10;

} // namespace

// The actions are looked up by object name, and a name without an action is skipped. Renaming an
// action therefore silently stops its tick from following the setting.
void tf_design::CheckPair(const char *first, const char *second, bool on)
{
    for (const char *name : {first, second})
        if (auto *item = findChild<QAction *>(name))
            item->setChecked(on);
}

void tf_design::CheckDisplayItems()
{
    const designer::tgraphcontext2 &context = Context();
    const int depth = context.displayDepth;
    CheckPair("Entity1", "Entity2", depth == 0);
    CheckPair("Primrnkle1", "Primrnkle2", depth == 1);
    CheckPair("Vechnykle1", "Vechnykle2", depth == 2);
    CheckPair("Atributy1", "Atributy2", depth == 3);
    CheckPair("Fyzickpohled1", "Fyzickpohled2", context.physicalView);
    CheckPair("Indexy1", "Indexy2", context.showIndexes);
    CheckPair("Relace2", "Relace3", context.showRelationNames);
    CheckPair("Plnnzvyrol1", "Plnnzvyrol2", context.fullRoleNames);
    CheckPair("Pmry1", "Pmry2", context.straightLines);
    CheckPair("Barevnrozlienatribut1", "Barevnrozliovnatribut1", context.colourAttributes);
    CheckPair("Stnovn1", "Stin1", context.shadowsOn);
}

// Common path of the display settings: apply writes the value, then the ticks and the diagram
// follow. With changes set, the result becomes an undo step under the given name; otherwise it is
// only taken into the current state of the history. A submodel must be shown, since apply receives
// it by reference.
template <class Apply>
void tf_design::ChangeSetting(bool same, Apply apply, bool notify, bool changes, const char *name)
{
    // A checkable action flips its own tick when clicked, so the ticks are set again even when the
    // value stays the same.
    if (same) {
        CheckDisplayItems();
        return;
    }
    apply(*m_surface->view.submodel);
    CheckDisplayItems();
    if (notify)
        Notify();
    Rebuild();
    if (changes) {
        Context().SetModified(true);
        Commit(name);
    } else {
        // Keeps the history's current state equal to the project without adding a step, so the
        // name goes unused on this path.
        m_undo->Amend(*m_project);
    }
}

int tf_design::DisplayDepth() const
{
    return Context().displayDepth;
}
bool tf_design::PhysicalView() const
{
    return Context().physicalView;
}
bool tf_design::ShowIndexes() const
{
    return Context().showIndexes;
}

// Stores the depth in the context and the submodel but neither rebuilds the diagram nor records a
// step. Out-of-range values are clamped, so 7 becomes 3 and -1 becomes 0.
void tf_design::SetDisplayDepth(int depth)
{
    Context().displayDepth = static_cast<std::uint8_t>(std::clamp(depth, 0, 3));
    if (core::TSubmodel *submodel = Submodel())
        submodel->DisplayDepth = Context().displayDepth;
    CheckDisplayItems();
    Notify();
}

void tf_design::ChangeDisplayDepth(int depth)
{
    // Unlike SetDisplayDepth, this refuses a depth outside 0 to 3 instead of clamping it, so no
    // step is recorded for it.
    if (depth == DisplayDepth() || depth < 0 || depth > 3) {
        CheckDisplayItems();
        return;
    }
    SetDisplayDepth(depth);
    Rebuild();
    Context().SetModified(true);
    Commit("Display depth");
}

// The boxes hold their titles as values of their own, so these are rewritten along with the flag,
// before ChangeSetting rebuilds the diagram.
void tf_design::ChangePhysicalView(bool on)
{
    ChangeSetting(
        on == Context().physicalView,
        [&](core::TSubmodel &s) {
            Context().physicalView = on;
            s.PhysicalView = on;
            // Entity boxes show the table name in the physical view.
            for (designer::tgraph_entita *box : Context().EntityBoxes())
                box->title = on ? box->entity.EntTableName : box->entity.Name;
        },
        true, true, "Physical view");
}

// Pairs a flag of the context with its counterpart in the submodel through member pointers. Both
// are written together, so what is drawn and what the model stores stay equal.
void tf_design::ChangeFlag(bool designer::tgraphcontext2::*shown, bool core::TSubmodel::*stored, bool on,
                           bool notify, bool changes, const char *name)
{
    ChangeSetting(
        on == Context().*shown,
        [&](core::TSubmodel &s) {
            Context().*shown = on;
            s.*stored = on;
        },
        notify, changes, name);
}

void tf_design::ChangeShowIndexes(bool on)
{
    ChangeFlag(&designer::tgraphcontext2::showIndexes, &core::TSubmodel::ShowIndexes, on, true, true,
               "Index display");
}

// Passing false for changes makes this an amendment, not an undo step, unlike the index display
// above.
void tf_design::ChangeRelationNames(bool on)
{
    ChangeFlag(&designer::tgraphcontext2::showRelationNames, &core::TSubmodel::ShowRelationNames, on, true,
               false, "");
}

void tf_design::ChangeFullRoleNames(bool on)
{
    ChangeFlag(&designer::tgraphcontext2::fullRoleNames, &core::TSubmodel::FullRoleNames, on, true, false,
               "");
}

void tf_design::ChangeStraightLines(bool on)
{
    ChangeFlag(&designer::tgraphcontext2::straightLines, &core::TSubmodel::StraightLines, on, false, false,
               "");
}

void tf_design::ChangeColourAttributes(bool on)
{
    ChangeFlag(&designer::tgraphcontext2::colourAttributes, &core::TSubmodel::ColourAttributes, on, false,
               false, "");
}

void tf_design::ChangeShadows(bool on)
{
    // The context's shadow setter only stores the flag.
    ChangeFlag(&designer::tgraphcontext2::shadowsOn, &core::TSubmodel::Shadowed, on, false, false, "");
}

int tf_design::Zoom() const
{
    return m_surface->view.zoom;
}

// Answers whether the requested zoom is in effect, so asking for the present one succeeds without
// any work. A value such as 256 is refused because it would become 0 in the submodel's byte. The
// change marks the model modified but is no undo step.
bool tf_design::SetZoom(int zoom)
{
    if (zoom == Zoom())
        return true;
    // The submodel keeps its zoom in one byte.
    if (zoom >= 256 || zoom < 1) {
        core::ShowError("The zoom " + std::to_string(zoom) + " % is out of range (1 to 255).");
        return false;
    }
    m_surface->view.ApplyZoom(zoom);
    if (core::TSubmodel *submodel = Submodel())
        submodel->Zoom = static_cast<std::uint8_t>(zoom);
    // The mapping must match the new zoom before the panel is resized and the diagram rebuilt.
    Context().ApplyMapping();
    ResizePanel();
    Rebuild();
    Context().SetModified(true);
    m_undo->Amend(*m_project);
    return true;
}

void tf_design::ZoomIn(int step)
{
    // The last step is shortened to end on the limit: from 135, a step of 10 gives 140.
    SetZoom(std::min(Zoom() + step, kMaximumZoom));
    Notify();
}

void tf_design::ZoomOut(int step)
{
    SetZoom(std::max(Zoom() - step, kMinimumZoom));
    Notify();
}

void tf_design::ScrollDown(int delta)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    // Qt keeps the value within the bar's range, so a large delta stops at the end.
    bar->setValue(bar->value() + delta);
}

void tf_design::ScrollUp(int delta)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(std::max(bar->value() - delta, 0));
}

void tf_design::Rebuild()
{
    m_surface->view.Rebuild();
}

QFont tf_design::DisplayFont() const
{
    return Mvpanel1->font();
}

// The font lives in two places: DisplayFont reads the panel's, while the view gets it converted to
// the model's form. Both have to be set together.
void tf_design::SetDisplayFont(const QFont &font)
{
    Mvpanel1->setFont(font);
    m_surface->view.SetDisplayFont(ToModelFont(font));
    Mvpanel1->update();
}

platform::Colour tf_design::BackgroundColour() const
{
    return m_surface->view.backgroundColour;
}

void tf_design::SetBackgroundColour(platform::Colour colour)
{
    m_surface->view.SetBackgroundColour(colour);
    QPalette palette = Mvpanel1->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    Mvpanel1->setPalette(palette);
    Mvpanel1->update();
}

core::TSubmodel *tf_design::Submodel() const
{
    return m_surface->view.submodel;
}

// A null submodel or the one already shown leaves everything as it is.
void tf_design::ShowSubmodel(core::TSubmodel *submodel)
{
    if (!submodel || submodel == Submodel())
        return;
    // Lists outside may still hold submodels of the project an undo replaced: only this
    // project's own are shown.
    bool own = false;
    // Only addresses are compared, so a pointer to a submodel that is already gone is never
    // followed.
    for (const core::TSubmodel *candidate : m_project->submodels)
        own = own || candidate == submodel;
    if (!own)
        return;
    m_surface->view.ShowSubmodel(submodel);
    AfterBuild();
}

void tf_design::BuildDiagram()
{
    m_surface->view.BuildDiagram();
    AfterBuild();
}

// Brings the panel in line with the view after a diagram, submodel or settings load. The colour
// goes through the setter with the view's own value so that the panel's palette follows; the font
// is set on the panel alone.
void tf_design::AfterBuild()
{
    SetBackgroundColour(m_surface->view.backgroundColour);
    Mvpanel1->setFont(ToQFont(m_project->font));
    ResizePanel();
    CheckDisplayItems();
    Mvpanel1->update();
}

void tf_design::LoadViewSettings()
{
    m_surface->view.LoadViewSettings();
    setWindowTitle(QString::fromStdString(m_project->fileName));
    AfterBuild();
}
