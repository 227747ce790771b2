/*
 * Swaps itself in as the process's reporter on construction and puts the previous one back on
 * destruction, so nested active instances must end in reverse order. An inactive one leaves the
 * installed reporter alone.
 */
#include "shell/unattended_reporter.h"

namespace veltrix::shell {

UnattendedReporter::UnattendedReporter(bool active) : m_active(active)
{
    if (m_active)
        m_previous = core::InstallReporter(this);
}

UnattendedReporter::~UnattendedReporter()
{
    if (m_active)
        core::InstallReporter(m_previous);
}

void UnattendedReporter::Message(core::MessageKind kind, const std::string &text)
{
    // Other kinds are dropped.
    if (kind == core::MessageKind::Error)
        m_errors += (m_errors.empty() ? "" : "\n") + text;
}

core::Answer UnattendedReporter::Ask(core::MessageKind, const std::string &, core::Buttons buttons)
{
    return buttons == core::Buttons::YesNo ? core::Answer::No : core::Answer::Cancel;
}

} // namespace veltrix::shell
