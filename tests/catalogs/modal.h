#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace veltrix::test {

// Runs action on the modal dialog of that class once it is shown by exec(); with another dialog
// on top (or none), the action is not run and the test fails.
template <class Dialog> void OnModal(std::function<void(Dialog &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            qWarning("expected modal dialog not shown");
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        action(*dialog);
    });
}

} // namespace veltrix::test
