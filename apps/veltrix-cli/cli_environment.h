#pragma once

#include "cli_command.h"

#include "core/tglobal.h"

namespace veltrix::cli {

// What the commands share at start, as the GUI does it: the settings object, read from the file
// of --settings or the one the start file names, installed as the process's settings for the
// command's lifetime, and on request the type-set definitions.
class CliEnvironment
{
public:
    explicit CliEnvironment(const Invocation &invocation);
    ~CliEnvironment();
    CliEnvironment(const CliEnvironment &) = delete;
    CliEnvironment &operator=(const CliEnvironment &) = delete;

    // Loads the definitions file of --typesets, or else the one the settings lead to with the
    // fallbacks of the GUI. False, after the user was told why with the path, when it is missing,
    // unreadable or damaged.
    bool LoadDefinitions();

    core::tglobal settings;

private:
    const Invocation &m_invocation;
};

} // namespace veltrix::cli
