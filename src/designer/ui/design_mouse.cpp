// The mouse on the drawing panel: the context's gesture machine, placing new objects,
// scrolling while the button is held beyond the visible part, and the popup menus.
#include "designer/ui/design.h"

#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"
#include "designer/rubber.h"
#include "designer/ui/design_surface.h"
#include "platform/ui/mvpanel.h"

#include "core/projekt.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace veltrix;
using designer::tgraphcontext2;

namespace {

// A QScrollArea moves its content in pixels, so one held move at the edge shifts the drawing by
// ten of them.
constexpr int kScrollStep = 10;

// Buttons other than right and middle count as left for the context. Mvpanel1MouseDown still tests
// the Qt button itself, so an extra button can drive the context like the left one but never
// places an object.
tgraphcontext2::Button contextButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return tgraphcontext2::Button::Right;
    case Qt::MiddleButton:
        return tgraphcontext2::Button::Middle;
    default:
        return tgraphcontext2::Button::Left;
    }
}

} // namespace

// Gives the device area of the running gesture's figure, or a null rectangle when there is none. A
// drag takes precedence over a line being drawn.
QRect tf_design::RubberArea() const
{
    const tgraphcontext2 &context = Context();
    const designer::tgraph_base *figure = nullptr;
    if (context.dragging)
        figure = context.rubberFrame.get();
    else if (context.drawingLine)
        figure = context.rubberLine.get();
    if (!figure)
        return {};
    const QPoint a(context.ToDeviceX(figure->left), context.ToDeviceY(figure->top));
    const QPoint b(context.ToDeviceX(figure->left + figure->width),
                   context.ToDeviceY(figure->top + figure->height));
    // A line drawn up or to the left can have negative extents, so the corners are put in order
    // before three pixels are added around them.
    return QRect(a, b).normalized().adjusted(-3, -3, 3, 3);
}

void tf_design::Mvpanel1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    tgraphcontext2 &context = Context();
    // Both values must be taken before the context sees the press. With m_commits at 7 here and
    // still 7 on release, Mvpanel1MouseUp puts the changed flag back; at 8 the gesture made a step
    // and the flag stays.
    m_changedBeforeGesture = m_project->changed;
    m_commitsBeforeGesture = m_commits;
    const std::int32_t lx = context.ToLogicalX(x);
    const std::int32_t ly = context.ToLogicalY(y);
    context.MouseDown(contextButton(button), shift.testFlag(Qt::ShiftModifier), lx, ly);
    Mvpanel1->update(RubberArea());
    // Placing needs a left press on an empty spot. Other presses are left to the context, whatever
    // tool is chosen.
    if (context.ObjectAt(lx, ly) || button != Qt::LeftButton)
        return;
    designer::DiagramView &view = m_surface->view;
    switch (m_tool) {
    case kEntity:
        view.PlaceEntity(lx, ly);
        Commit("New entity");
        break;
    case kStamp:
        view.PlaceStamp(lx, ly);
        Commit("New stamp");
        break;
    case kFreeText:
        view.PlaceFreeText(lx, ly);
        Commit("New free text");
        break;
    default:
        return;
    }
    AfterPlacement();
}

void tf_design::Mvpanel1MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    const bool leftHeld = buttons.testFlag(Qt::LeftButton);
    if (leftHeld) {
        // The move following a scroll step is swallowed, because scrolling shifts the panel under
        // the mouse and so changes its panel coordinates without a real movement.
        if (m_scrollSkip) {
            m_scrollSkip = false;
            return;
        }
        QScrollBar *horizontal = ScrollBox1->horizontalScrollBar();
        QScrollBar *vertical = ScrollBox1->verticalScrollBar();
        const int h = horizontal->value();
        const int v = vertical->value();
        const QSize client = ScrollBox1->viewport()->size();
        bool scrolled = true;
        // The position is in panel coordinates, so the visible part runs from h to h plus the
        // viewport width. With h at 200 and a width of 800, x = 195 scrolls to 190 and x = 1005 to
        // 210. One direction is served per move, horizontal first.
        if (x < h && h > 0)
            horizontal->setValue(std::max(h - kScrollStep, 0));
        else if (y < v && v > 0)
            vertical->setValue(std::max(v - kScrollStep, 0));
        else if (x > client.width() + h)
            horizontal->setValue(h + kScrollStep);
        else if (y > client.height() + v)
            vertical->setValue(v + kScrollStep);
        else
            scrolled = false;
        // The context is not told of a move that scrolled; the rubber figure catches up with the
        // next ordinary move.
        if (scrolled) {
            m_scrollSkip = true;
            return;
        }
    }
    tgraphcontext2 &context = Context();
    // The area is taken on both sides of the move: the old one must be repainted to remove the
    // figure, the new one to show it.
    const QRect before = RubberArea();
    context.MouseMove(leftHeld, context.ToLogicalX(x), context.ToLogicalY(y));
    const QRect after = RubberArea();
    if (!before.isNull())
        Mvpanel1->update(before);
    if (!after.isNull())
        Mvpanel1->update(after);
}

void tf_design::Mvpanel1MouseUp(Qt::MouseButton button, int x, int y)
{
    tgraphcontext2 &context = Context();
    // Read before the release is handled, since the gesture may be over afterwards and its area no
    // longer known.
    const QRect rubber = RubberArea();
    context.MouseUp(contextButton(button), context.ToLogicalX(x), context.ToLogicalY(y));
    if (!rubber.isNull())
        Mvpanel1->update(rubber);
    context.updates.ApplyAll();
    context.updates.Clear();
    // Selecting is no change of the model, though the rubber frame marks it changed.
    if (m_commits == m_commitsBeforeGesture)
        m_project->changed = m_changedBeforeGesture;
    AfterPlacement();
    Notify();
    if (button != Qt::RightButton || m_tool != kPointer)
        return;
    QMenu *menu = PopupMenu1;
    designer::tgraph_base *current = context.currentObject;
    // A multiple selection decides the menu before the type of the current object does. The casts
    // yield null for a null object, so a click on an empty spot keeps PopupMenu1.
    if (context.selection.SelectedCount() > 1)
        menu = pm_selected;
    else if (dynamic_cast<designer::tgraph_entita *>(current))
        menu = pm_entita;
    else if (dynamic_cast<designer::tgraph_razitko *>(current))
        menu = pm_razitko;
    else if (dynamic_cast<designer::tgraph_relace *>(current))
        menu = pm_relace;
    else if (dynamic_cast<designer::tgraph_freetext *>(current))
        menu = pm_freetext;
    m_lastPopup = menu;
    menu->popup(Mvpanel1->mapToGlobal(QPoint(x, y)));
}

void tf_design::Mvpanel1DblClick()
{
    Context().DblClick();
    Mvpanel1->update();
}
