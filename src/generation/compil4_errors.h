#pragma once

#include <exception>
#include <string>

namespace veltrix::gen {

// The base of every error the generation layer raises.
class GenerationError : public std::exception
{
};

// The error of the expression language and the template engine. The message stays writable
// so that outer levels can add where the failure happened on the way out.
class ECalcError : public GenerationError
{
public:
    explicit ECalcError(std::string message) : Message(std::move(message)) {}
    const char *what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// A stop without a message: the user has been told already, or nothing is to be told.
// Callers end the operation quietly when they catch it.
class EAbort : public GenerationError
{
public:
    const char *what() const noexcept override { return "operation stopped"; }
};

} // namespace veltrix::gen
