#include "core/reporting.h"

#include "core/console_reporter.h"

#include <iostream>
#include <unistd.h>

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

void InstallReporter(Reporter *installed) { installedReporter = installed; }

void ProcessPendingEvents()
{
    if (eventProcessor)
        eventProcessor();
}

void InstallEventProcessor(void (*processor)()) { eventProcessor = processor; }

} // namespace veltrix::core
