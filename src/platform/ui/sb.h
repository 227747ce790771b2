#pragma once

#include <QToolButton>

#include <functional>

// A tool-palette button: a click with Shift held fires OnClickShift instead of OnClick, and
// while such a button is down it shows a blue frame.
class TMarkButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TMarkButton(QWidget *parent = nullptr);

    std::function<void(QObject *sender)> OnClick;
    std::function<void(QObject *sender)> OnClickShift;

    bool Marked() const { return m_marked; }
    // What a completed click runs: the shift handler when marked and assigned, else OnClick.
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_marked = false;
};
