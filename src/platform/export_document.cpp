/*
 * Makes a PNG, SVG or PDF file from drawing done on an ordinary Canvas. The constructor sets up
 * the paint device and canvas of the format with its background; the caller draws on canvas() and
 * then calls Finish, which ends the painting and writes the bytes gathered in memory to the path.
 * Without Finish no file is written, as the destructor only frees the device.
 */
#include "platform/export_document.h"

#include "core/atomic_file.h"
#include "platform/painter_canvas.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace veltrix::platform {

namespace {

constexpr int kPixelsPerInch = 96;

} // namespace

std::optional<ExportFormat> ExportFormatOfFile(const std::string &path)
{
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return std::nullopt;
    // Only the text after the last dot counts, in any case: "plan.v2.PDF" is a PDF, while
    // "out.png/plan" yields "png/plan" and matches nothing.
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png")
        return ExportFormat::Png;
    if (extension == "svg")
        return ExportFormat::Svg;
    if (extension == "pdf")
        return ExportFormat::Pdf;
    return std::nullopt;
}

// The paint device of each format and a canvas on it; the canvas goes first when it is freed.
// Vector formats are drawn into memory, so that the file is written whole or not at all.
struct ExportDocument::Device
{
    ExportFormat format;
    QByteArray bytes;
    // Declared after the bytes it points to and before the writers that use it: members are freed
    // in reverse order, so each outlives its user.
    QBuffer buffer{&bytes};
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPainterCanvas> canvas;
    // Borrowed from canvas and set for PNG alone; Finish encodes the picture when it is not null.
    ImageCanvas *image = nullptr;
};

ExportDocument::ExportDocument(std::string path, ExportFormat format, int width, int height,
                               Colour background)
    : m_path(std::move(path)), m_device(std::make_unique<Device>())
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    m_device->format = format;
    switch (format) {
    case ExportFormat::Png: {
        auto image = std::make_unique<ImageCanvas>(width, height, background);
        m_device->image = image.get();
        m_device->canvas = std::move(image);
        // The image canvas was given the background itself, so the fill below serves the vector
        // formats.
        return;
    }
    case ExportFormat::Svg:
        m_device->svg = std::make_unique<QSvgGenerator>();
        m_device->svg->setOutputDevice(&m_device->buffer);
        m_device->svg->setResolution(kPixelsPerInch);
        m_device->svg->setSize(QSize(width, height));
        m_device->svg->setViewBox(QRect(0, 0, width, height));
        m_device->canvas = std::make_unique<QPainterCanvas>(*m_device->svg);
        break;
    case ExportFormat::Pdf:
        m_device->buffer.open(QIODevice::WriteOnly);
        m_device->pdf = std::make_unique<QPdfWriter>(&m_device->buffer);
        m_device->pdf->setResolution(kPixelsPerInch);
        m_device->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
        // A point is 1/72 inch, so 960 pixels become 720 points; ExactMatch keeps Qt from
        // substituting a standard page size close to it.
        m_device->pdf->setPageSize(
            QPageSize(QSizeF(width * 72.0 / kPixelsPerInch, height * 72.0 / kPixelsPerInch), QPageSize::Point,
                      QString(), QPageSize::ExactMatch));
        m_device->canvas = std::make_unique<QPainterCanvas>(*m_device->pdf);
        break;
    }
    if (!m_device->canvas->Active())
        throw ExportError("cannot write " + m_path);
    Canvas &surface = *m_device->canvas;
    surface.brush = Brush{background, BrushStyle::Solid};
    surface.FillRect(Rect{0, 0, width, height});
    // The caller starts with the default brush, not the background's.
    surface.brush = Brush{};
}

ExportDocument::~ExportDocument() = default;

Canvas &ExportDocument::canvas()
{
    return *m_device->canvas;
}

void ExportDocument::Finish()
{
    // Painting must end before the bytes are used, since the SVG and PDF writers complete their
    // output only then.
    bool drawn = m_device->canvas->End();
    if (drawn && m_device->image) {
        m_device->buffer.open(QIODevice::WriteOnly);
        drawn = m_device->image->image.save(&m_device->buffer, "PNG");
    }
    if (!drawn)
        throw ExportError("cannot write " + m_path + ": the picture could not be made");
    try {
        core::WriteFileAtomically(m_path, std::string_view(m_device->bytes.constData(),
                                                           static_cast<std::size_t>(m_device->bytes.size())));
    } catch (const core::FileWriteError &error) {
        // Callers get a failed write as ExportError too, with the original message.
        throw ExportError(error.what());
    }
}

} // namespace veltrix::platform
