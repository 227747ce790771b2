/*
 * Writes messages and questions to one stream and reads answers from another. Ask repeats its
 * choices until a line starts with an offered letter, and falls back to the cautious answer when
 * there is no terminal or the input ends.
 */
#include "core/console_reporter.h"

#include <cctype>
#include <iostream>

namespace veltrix::core {

namespace {

const char *prefix(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return "error: ";
    case MessageKind::Warning:
        return "warning: ";
    case MessageKind::Information:
        break;
    }
    return "";
}

Answer cautiousAnswer(Buttons buttons)
{
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

} // namespace

// Both streams are held by reference and must outlive the reporter. The caller decides whether the
// input counts as interactive; it is not tested here.
ConsoleReporter::ConsoleReporter(std::istream &in, std::ostream &err, bool interactive)
    : m_in(in), m_err(err), m_interactive(interactive)
{
}

void ConsoleReporter::Message(MessageKind kind, const std::string &text)
{
    m_err << prefix(kind) << text << '\n';
}

Answer ConsoleReporter::Ask(MessageKind kind, const std::string &text, Buttons buttons)
{
    const char *choices = buttons == Buttons::YesNo         ? " [y/n] "
                          : buttons == Buttons::YesNoCancel ? " [y/n/c] "
                                                            : " [y/n/a/c] ";
    m_err << prefix(kind) << text << choices;
    if (!m_interactive) {
        m_err << "(no terminal: answered " << (cautiousAnswer(buttons) == Answer::No ? "no" : "cancel")
              << ")\n";
        return cautiousAnswer(buttons);
    }
    std::string line;
    while (std::getline(m_in, line)) {
        // Only the first character counts, in either case, so "Yes" and "y" are alike. An empty
        // line becomes '\0', matches nothing and brings the choices again. The unsigned cast is
        // needed because tolower is undefined for negative char values.
        const char c =
            line.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
        if (c == 'y')
            return Answer::Yes;
        if (c == 'n')
            return Answer::No;
        // Letters that were not offered are not accepted: "c" to a yes/no question asks again.
        if (c == 'c' && buttons != Buttons::YesNo)
            return Answer::Cancel;
        if (c == 'a' && buttons == Buttons::YesNoAllCancel)
            return Answer::All;
        m_err << choices;
    }
    return cautiousAnswer(buttons);
}

} // namespace veltrix::core
