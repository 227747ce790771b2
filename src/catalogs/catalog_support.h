#pragma once

#include <QString>

#include <string>

class QFrame;
class QPushButton;
class QWidget;

namespace veltrix::catalogs {

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption);
QFrame *MakePanel(QWidget *parent, const char *name);

// A yes/no question through the reporter; true on yes.
bool Confirm(const std::string &question);

} // namespace veltrix::catalogs
