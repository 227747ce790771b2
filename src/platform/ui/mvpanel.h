#pragma once

#include <QFrame>

#include <functional>

// The panel a diagram is painted on: it paints as a plain panel, then hands over to
// OnPanelPaint, and may let the user drag it around or resize it by its edges.
class TMvpanel : public QFrame
{
    Q_OBJECT
public:
    explicit TMvpanel(QWidget *parent = nullptr);

    bool Movable = false;
    bool ReSizeable = false;
    std::function<void(TMvpanel *sender)> OnPanelPaint;
    std::function<void(TMvpanel *sender, int oldx, int oldy, int newx, int newy)> OnPanelMove;

    // The panel's own mouse events (device coordinates), fired before its moving and resizing.
    std::function<void(TMvpanel *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>
        OnMouseDown;
    std::function<void(TMvpanel *sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>
        OnMouseMove;
    std::function<void(TMvpanel *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>
        OnMouseUp;
    std::function<void(TMvpanel *sender)> OnDblClick;

    // Zone of a point: 0..3 corners (top-left, top-right, bottom-left, bottom-right), 4 left,
    // 5 right, 6 top, 7 bottom, 8 inside or outside.
    int ZoneOf(int x, int y) const;
    static Qt::CursorShape CursorOfZone(int zone);
    // The area being painted while OnPanelPaint runs.
    const QRect &PaintingRect() const { return m_paintingRect; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Drag(int x, int y);

    QRect m_paintingRect;
    bool m_pressed = false;
    int m_zone = 8;
    int m_pressX = 0;
    int m_pressY = 0;
};
