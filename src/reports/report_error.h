#pragma once

#include <stdexcept>
#include <string>

namespace veltrix::reports {

// The base of every error the reports raise; the message names the file or item and says what
// failed. The edge (a window, the command line) tells the user.
class ReportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A report file that could not be written; the file is left as it was.
class ReportFileError : public ReportError
{
public:
    using ReportError::ReportError;
};

} // namespace veltrix::reports
