/*
 * Converts both ways through Qt's file-name encoding; the length is passed explicitly, so the view
 * needs no terminating zero.
 */
#include "platform/local_text.h"

#include <QFile>

namespace veltrix::platform {

QString FromLocal(std::string_view text)
{
    return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToLocal(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace veltrix::platform
