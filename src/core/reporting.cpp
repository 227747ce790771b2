#include "core/reporting.h"

#include "core/console_reporter.h"

#include <iostream>
#include <unistd.h>
#include <utility>

namespace veltrix::core {

namespace {
Reporter *installedReporter = nullptr;
void (*eventProcessor)() = nullptr;
} // namespace

Reporter &reporter()
{
    static ConsoleReporter console(std::cin, std::cerr, isatty(STDIN_FILENO) != 0);
    return installedReporter ? *installedReporter : console;
}

Reporter *InstallReporter(Reporter *installed)
{
    return std::exchange(installedReporter, installed);
}

void ProcessPendingEvents()
{
    if (eventProcessor)
        eventProcessor();
}

void InstallEventProcessor(void (*processor)())
{
    eventProcessor = processor;
}

} // namespace veltrix::core
