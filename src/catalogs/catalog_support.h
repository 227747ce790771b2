#pragma once

#include <string>

class QPushButton;
class QWidget;

namespace veltrix::catalogs {

// A yes/no question through the reporter; true on yes.
bool Confirm(const std::string &question);

struct OkCancelHelp
{
    QPushButton *ok, *cancel, *help;
};
// OK (the default button), Cancel and Help (disabled: there is no help yet), named b_ok, b_cancel
// and b_help, at the right of a row laid out on panel.
OkCancelHelp AddOkCancelHelp(QWidget *panel);

} // namespace veltrix::catalogs
