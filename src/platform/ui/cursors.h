#pragma once

#include <QCursor>

namespace veltrix::platform {

// The program's own mouse cursors, by number: 1 new entity, 2 relation, 3 stamp, 4 free text,
// 5 hand, 6 pointing finger. The main window registers them at start.
enum AppCursor
{
    kCursorNewEntity = 1,
    kCursorRelation = 2,
    kCursorStamp = 3,
    kCursorFreeText = 4,
    kCursorHand = 5,
    kCursorFinger = 6
};

void RegisterCursor(int number, const QCursor &cursor);
// The registered cursor, or the arrow when none is registered under the number.
QCursor ApplicationCursor(int number);

} // namespace veltrix::platform
