#include "catalogs/catalog_support.h"

#include "core/reporting.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>

namespace veltrix::catalogs {

bool Confirm(const std::string &question)
{
    return core::reporter().Ask(core::MessageKind::Warning, question, core::Buttons::YesNo) ==
           core::Answer::Yes;
}

OkCancelHelp AddOkCancelHelp(QWidget *panel)
{
    const OkCancelHelp buttons{platform::NamedButton(panel, "b_ok", QObject::tr("OK")),
                               platform::NamedButton(panel, "b_cancel", QObject::tr("Cancel")),
                               platform::NamedButton(panel, "b_help", QObject::tr("Help"))};
    buttons.ok->setDefault(true);
    buttons.help->setEnabled(false);
    auto *row = new QHBoxLayout(panel);
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    row->addWidget(buttons.help);
    return buttons;
}

} // namespace veltrix::catalogs
