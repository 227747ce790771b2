/*
 * Chooses between two click handlers by whether Shift was held at the mouse press. The press
 * stores the mark, and both the click and the painting read it later, so releasing Shift before
 * the button changes nothing.
 */
#include "platform/ui/sb.h"

#include <QMouseEvent>
#include <QPainter>

TMarkButton::TMarkButton(QWidget *parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TMarkButton::Click()
{
    if (m_marked && OnClickShift)
        OnClickShift(this);
    else if (OnClick)
        OnClick(this);
}

void TMarkButton::mousePressEvent(QMouseEvent *event)
{
    // Set before the base class handles the press, which can already lead to a repaint.
    m_marked = event->modifiers().testFlag(Qt::ShiftModifier);
    QToolButton::mousePressEvent(event);
}

void TMarkButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_marked || !(isChecked() || isDown()))
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(0, 0, 255), 2));
    const QRect r = rect();
    painter.drawPolyline(QPolygon({QPoint(0, 0), QPoint(r.right(), 0), QPoint(r.right(), r.bottom()),
                                   QPoint(0, r.bottom()), QPoint(0, 0)}));
}
