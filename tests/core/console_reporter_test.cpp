/*
 * Puts questions and messages through a ConsoleReporter tied to string streams. The last
 * constructor argument says whether a terminal is present, which decides if replies are read at
 * all.
 */
#include "core/console_reporter.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace veltrix::core;

TEST(ConsoleReporter, WithoutTerminalQuestionsTakeTheCautiousAnswer)
{
    // A "y" is waiting, yet without a terminal it must not count as consent.
    std::istringstream in("y\n");
    std::ostringstream err;
    ConsoleReporter console(in, err, false);
    EXPECT_EQ(console.Ask(MessageKind::Warning, "Go on?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(console.Ask(MessageKind::Warning, "Go on?", Buttons::YesNoAllCancel), Answer::Cancel);
    EXPECT_NE(err.str().find("warning: Go on?"), std::string::npos);
}

TEST(ConsoleReporter, OnATerminalRepliesAreReadAndUnknownOnesAskedAgain)
{
    // The first question rejects "x" and takes "all", leaving "c" for the second.
    std::istringstream in("x\nall\nc\n");
    std::ostringstream err;
    ConsoleReporter console(in, err, true);
    EXPECT_EQ(console.Ask(MessageKind::Warning, "Apply?", Buttons::YesNoAllCancel), Answer::All);
    // 'c' is no answer to a yes/no question; the input then ends.
    EXPECT_EQ(console.Ask(MessageKind::Warning, "Apply?", Buttons::YesNo), Answer::No);
}

TEST(ConsoleReporter, MessagesArePrefixedByTheirKind)
{
    std::istringstream in;
    std::ostringstream err;
    ConsoleReporter console(in, err, false);
    console.Message(MessageKind::Error, "bad file x.vtx");
    console.Message(MessageKind::Information, "done");
    // Information carries no prefix, unlike errors and warnings.
    EXPECT_EQ(err.str(), "error: bad file x.vtx\ndone\n");
}
