/*
 * Turns mouse input on a frame widget into moving or resizing it, and hands painting to a
 * callback. A press records the zone and point it hit, later moves pass the pointer to Drag, which
 * changes the geometry by the distance from that point, and the release ends the drag. None of
 * this happens unless Movable is set, so ReSizeable has no effect alone. Positions are in the
 * panel's own coordinates, which shift when its left or top edge moves.
 */
#include "platform/ui/mvpanel.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

namespace {
constexpr int kEdge = 6;
constexpr int kMinimumSize = 5;
constexpr int kNoZone = 8;
} // namespace

TMvpanel::TMvpanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

int TMvpanel::ZoneOf(int x, int y) const
{
    const int w = width();
    const int h = height();
    if (x < 0 || x > w || y < 0 || y > h)
        return kNoZone;
    // Corners are tested before the edges they lie on. In a 100 by 80 panel, (3, 77) has h - y = 3
    // and gives 2, while (3, 40) gives 4.
    if (x <= kEdge && y <= kEdge)
        return 0;
    if (x <= kEdge && h - y <= kEdge)
        return 2;
    if (x <= kEdge)
        return 4;
    if (w - x <= kEdge && y <= kEdge)
        return 1;
    if (w - x <= kEdge && h - y <= kEdge)
        return 3;
    if (w - x <= kEdge)
        return 5;
    if (y <= kEdge)
        return 6;
    if (h - y <= kEdge)
        return 7;
    return kNoZone;
}

Qt::CursorShape TMvpanel::CursorOfZone(int zone)
{
    switch (zone) {
    case 0:
    case 3:
        return Qt::SizeFDiagCursor;
    case 1:
    case 2:
        return Qt::SizeBDiagCursor;
    case 4:
    case 5:
        return Qt::SizeHorCursor;
    case 6:
    case 7:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void TMvpanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Stored before the callback runs, since the callback can ask PaintingRect for it.
    m_paintingRect = event->rect();
    if (OnPanelPaint)
        OnPanelPaint(this);
}

void TMvpanel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    event->accept();
    if (!Movable)
        return;
    m_pressed = true;
    m_zone = ZoneOf(p.x(), p.y());
    m_pressX = p.x();
    m_pressY = p.y();
}

void TMvpanel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    event->accept();
    if (!Movable)
        return;
    m_pressed = false;
    m_zone = kNoZone;
}

void TMvpanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press as well, then the double click follows.
    mousePressEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TMvpanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->buttons(), event->modifiers(), p.x(), p.y());
    event->accept();
    // A press of any button sets m_pressed; this check limits dragging to the left one.
    if (!(event->buttons() & Qt::LeftButton))
        m_pressed = false;
    if (!Movable)
        return;
    if (ReSizeable)
        setCursor(CursorOfZone(ZoneOf(p.x(), p.y())));
    else if (ZoneOf(p.x(), p.y()) == kNoZone)
        unsetCursor();
    if (m_pressed)
        Drag(p.x(), p.y());
}

void TMvpanel::Drag(int x, int y)
{
    const int dx = x - m_pressX;
    const int dy = y - m_pressY;
    const QRect r = geometry();
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    if (ReSizeable && m_zone != kNoZone) {
        QRect to;
        // Qt has no negative sizes; the top and bottom edges, which have no minimum, stop at 0.
        switch (m_zone) {
        case 0:
            // The origin moves with the pointer here, so the press point stays valid: pressed at x
            // 2 and moved to -8, dx is -10, the left edge goes 10 left and the pointer is at 2
            // again.
            to = QRect(l + dx, t + dy, std::max(w - dx, kMinimumSize), std::max(h - dy, kMinimumSize));
            break;
        case 1:
            to = QRect(l, t + dy, std::max(w + dx, kMinimumSize), std::max(h - dy, kMinimumSize));
            // The left edge stays put, so the press point must advance, or the same distance would
            // be added again: 98 to 108 adds 10, then 109 adds only 1.
            m_pressX = x;
            break;
        case 2:
            to = QRect(l + dx, t, std::max(w - dx, kMinimumSize), std::max(h + dy, kMinimumSize));
            m_pressY = y;
            break;
        case 3:
            to = QRect(l, t, std::max(w + dx, kMinimumSize), std::max(h + dy, kMinimumSize));
            m_pressX = x;
            m_pressY = y;
            break;
        case 4:
            to = QRect(l + dx, t, std::max(w - dx, kMinimumSize), std::max(h, kMinimumSize));
            break;
        case 5:
            to = QRect(l, t, std::max(w + dx, kMinimumSize), std::max(h, kMinimumSize));
            m_pressX = x;
            break;
        case 6:
            to = QRect(l, t + dy, w, std::max(h - dy, 0));
            break;
        default: // 7
            to = QRect(l, t, w, std::max(h + dy, 0));
            m_pressY = y;
            break;
        }
        setGeometry(to);
    }
    if (m_zone != kNoZone) {
        update();
        return;
    }
    // Neither coordinate goes below 1: left 10 with dx -15 gives 1. OnPanelMove runs before the
    // move, while the old geometry still holds.
    const int newLeft = std::max(l + dx, 1);
    const int newTop = std::max(t + dy, 1);
    if (OnPanelMove)
        OnPanelMove(this, l, t, newLeft, newTop);
    move(newLeft, newTop);
    update();
}
