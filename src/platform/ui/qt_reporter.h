#pragma once

#include "core/reporting.h"

namespace veltrix::platform {

// Messages and questions of the logic as message boxes over the active window.
class QtReporter : public core::Reporter
{
public:
    void Message(core::MessageKind kind, const std::string &text) override;
    core::Answer Ask(core::MessageKind kind, const std::string &text, core::Buttons buttons) override;
};

// Installs the message boxes and the event processing that long operations call between steps.
void InstallQtReporting();

} // namespace veltrix::platform
