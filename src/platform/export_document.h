#pragma once

#include "platform/canvas.h"
#include "platform/platform_error.h"

#include <cstdint>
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

// A picture that cannot be drawn or written; the message names the file.
class ExportError : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// The largest picture an export draws, in pixels at 96 per inch (about 256 MB as an image): at
// most kMaxExportSide on a side and kMaxExportPixels in all.
constexpr std::int64_t kMaxExportSide = 32767;
constexpr std::int64_t kMaxExportPixels = 64'000'000;

// One picture file being drawn: a canvas of the given size in pixels at 96 per inch, filled
// with the background colour, written out whole by Finish. The canvas's device point `origin`
// lands on the picture's top-left corner. A size of nothing or beyond the limits above raises
// ExportError naming the file and the size before anything is drawn.
class ExportDocument
{
public:
    ExportDocument(std::string path, ExportFormat format, std::int64_t width, std::int64_t height,
                   Colour background, Point origin = {});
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
