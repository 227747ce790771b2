#pragma once

#include "core/reporting.h"

#include <iosfwd>

namespace veltrix::core {

// Messages go to the error stream. Questions are asked on the input stream when it is a
// terminal; otherwise (scripts, CI) they take the cautious answer: cancel where offered, else no.
class ConsoleReporter : public Reporter
{
public:
    ConsoleReporter(std::istream &in, std::ostream &err, bool interactive);
    void Message(MessageKind kind, const std::string &text) override;
    Answer Ask(MessageKind kind, const std::string &text, Buttons buttons) override;

private:
    std::istream &m_in;
    std::ostream &m_err;
    bool m_interactive;
};

} // namespace veltrix::core
