#pragma once

#include "platform/canvas.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace veltrix::platform {

enum class ExportFormat
{
    Png,
    Svg,
    Pdf
};

// The format a file name asks for by its extension (.png, .svg, .pdf in any letter case).
std::optional<ExportFormat> ExportFormatOfFile(const std::string &path);

class ExportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One picture file being drawn: a canvas of the given size in pixels at 96 per inch, filled
// with the background colour, written out by Finish.
class ExportDocument
{
public:
    ExportDocument(std::string path, ExportFormat format, int width, int height, Colour background);
    ~ExportDocument();
    ExportDocument(const ExportDocument &) = delete;
    ExportDocument &operator=(const ExportDocument &) = delete;

    Canvas &canvas();
    // Writes the file; raises ExportError naming it when that fails.
    void Finish();

private:
    struct Device;
    std::string m_path;
    std::unique_ptr<Device> m_device;
};

} // namespace veltrix::platform
