#pragma once

#include "cli_command.h"

#include "core/tglobal.h"

#include <memory>
#include <stdexcept>

namespace veltrix::cli {

// The settings and the type-set definitions a model command works with, installed as the
// process's own for as long as the environment lives.
class CliEnvironment
{
public:
    // Raises std::runtime_error naming the file when the definitions cannot be read.
    explicit CliEnvironment(const Invocation &invocation);
    ~CliEnvironment();
    CliEnvironment(const CliEnvironment &) = delete;
    CliEnvironment &operator=(const CliEnvironment &) = delete;

    core::tglobal &settings() { return *m_settings; }

private:
    std::unique_ptr<core::tglobal> m_settings;
};

// Takes "-o FILE" out of the arguments; answers the file or an empty string.
std::string TakeOutputOption(std::vector<std::string> &args);

} // namespace veltrix::cli
