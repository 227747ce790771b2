#include "catalogs/catalog_support.h"

#include "core/reporting.h"

#include <QFrame>
#include <QPushButton>

namespace veltrix::catalogs {

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QFrame *MakePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

bool Confirm(const std::string &question)
{
    return core::reporter().Ask(core::MessageKind::Warning, question, core::Buttons::YesNo) ==
           core::Answer::Yes;
}

} // namespace veltrix::catalogs
