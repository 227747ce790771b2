#pragma once

#include "core/reporting.h"

#include <string>

namespace veltrix::shell {

// Stands in for the message boxes while a bus call is served with nobody at the screen: errors are
// kept for the caller, questions take the answer that changes nothing (Cancel, else No).
// Installed for its lifetime when `active`; the reporter before it comes back afterwards.
class UnattendedReporter : public core::Reporter
{
public:
    explicit UnattendedReporter(bool active);
    ~UnattendedReporter() override;
    UnattendedReporter(const UnattendedReporter &) = delete;
    UnattendedReporter &operator=(const UnattendedReporter &) = delete;

    void Message(core::MessageKind kind, const std::string &text) override;
    core::Answer Ask(core::MessageKind kind, const std::string &text, core::Buttons buttons) override;

    // The errors reported during the call, one per line; empty when there were none.
    const std::string &Errors() const { return m_errors; }

private:
    bool m_active;
    core::Reporter *m_previous = nullptr;
    std::string m_errors;
};

} // namespace veltrix::shell
