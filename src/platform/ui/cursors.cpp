/*
 * Keeps cursors by number in one table for the whole program; registering a number again replaces
 * its cursor.
 */
#include "platform/ui/cursors.h"

#include <QHash>

namespace veltrix::platform {

namespace {
QHash<int, QCursor> &registered()
{
    // Created on first use.
    static QHash<int, QCursor> cursors;
    return cursors;
}
} // namespace

void RegisterCursor(int number, const QCursor &cursor)
{
    registered().insert(number, cursor);
}

QCursor ApplicationCursor(int number)
{
    return registered().value(number, QCursor(Qt::ArrowCursor));
}

} // namespace veltrix::platform
