#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace veltrix::test {

// A window's control by its name; a missing one ends the test program, naming it.
template <class T> T *child(QObject &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace veltrix::test
