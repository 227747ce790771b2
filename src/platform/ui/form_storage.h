#pragma once

#include <QObject>

class QWidget;

namespace veltrix::platform {

// Keeps a window's placement in the settings file, in a section named after the window's
// objectName: restored when the window is first shown, written when it is hidden.
// Without a settings file (tests, a fresh install) nothing is read or written.
class FormStorage : public QObject
{
    Q_OBJECT
public:
    explicit FormStorage(QWidget *form);

    void RestorePlacement();
    void SavePlacement() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_form;
    bool m_restored = false;
};

} // namespace veltrix::platform
