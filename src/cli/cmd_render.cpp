// veltrix-cli render: draws a model's diagram into a PNG, SVG or PDF file, with no display.
#include "cli/cli_environment.h"

#include "core/model_file.h"
#include "core/submodel.h"
#include "core/text.h"
#include "designer/diagram_export.h"
#include "platform/export_document.h"
#include "platform/painter_canvas.h"

#include <QGuiApplication>

#include <charconv>
#include <filesystem>
#include <optional>

namespace veltrix::cli {

namespace {

struct RenderArguments
{
    std::string model;
    std::string output;
    std::string submodel;
    // Left unset, zoom and depth keep what LoadViewSettings brought in; a default number here
    // could not be told from one the user gave.
    std::optional<std::int32_t> zoom;
    std::optional<std::uint8_t> depth;
    bool physical = false;
    std::optional<designer::Point> page;
    bool allPages = false;
};

// The whole text must be a number that fits 32 bits: "12a", " 5", "+5" and an empty text give
// nothing, while "-5" is read. from_chars stops at the first foreign character without an error,
// hence the test of the end.
std::optional<std::int32_t> parseNumber(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Both limits are allowed. Text that is no number and a number out of range give the same message.
std::int32_t numberIn(const std::string &option, const std::string &text, std::int32_t low, std::int32_t high)
{
    const auto value = parseNumber(text);
    if (!value || *value < low || *value > high)
        throw UsageError(option + " takes a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not " + text);
    return *value;
}

RenderArguments parseRenderArguments(std::vector<std::string> args)
{
    RenderArguments parsed;
    parsed.output = TakeOutputOption(args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        const auto value = [&]() -> const std::string & {
            if (i + 1 == args.size())
                throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--submodel") {
            parsed.submodel = value();
        } else if (arg == "--zoom") {
            parsed.zoom = numberIn(arg, value(), 10, 1000);
        } else if (arg == "--depth") {
            // The range 0 to 3 is checked first, so the cast to one byte loses nothing.
            parsed.depth = static_cast<std::uint8_t>(numberIn(arg, value(), 0, 3));
        } else if (arg == "--physical") {
            parsed.physical = true;
        } else if (arg == "--all-pages") {
            parsed.allPages = true;
        } else if (arg == "--page") {
            const std::string &cell = value();
            const std::size_t comma = cell.find(',');
            if (comma == std::string::npos)
                throw UsageError("--page takes a column and a row, as in 2,1");
            // "2,1" has its comma at 1 and gives column 2 and row 1; counting starts at 1. In
            // "2,1,3" the row text would be "1,3", which numberIn refuses.
            parsed.page = designer::Point{numberIn("--page", cell.substr(0, comma), 1, 255),
                                          numberIn("--page", cell.substr(comma + 1), 1, 255)};
        } else if (arg.starts_with("-")) {
            throw UsageError("unknown option " + arg);
        } else if (parsed.model.empty()) {
            parsed.model = arg;
        } else {
            throw UsageError("expects one model file");
        }
    }
    if (parsed.model.empty())
        throw UsageError("expects one model file");
    // Tested after the loop, so the order of the two options does not matter.
    if (parsed.page && parsed.allPages)
        throw UsageError("--page and --all-pages exclude each other");
    // The model's own path with its extension replaced: "work/shop.abc" is drawn to
    // "work/shop.png".
    if (parsed.output.empty())
        parsed.output = std::filesystem::path(parsed.model).replace_extension(".png").string();
    // The format follows from the file name, so a wrong ending is found here, before the model is
    // loaded.
    if (!platform::ExportFormatOfFile(parsed.output))
        throw UsageError("the output file must end in .png, .svg or .pdf: " + parsed.output);
    return parsed;
}

// A submodel by its identifier or, failing that, by its name in any letter case.
core::TSubmodel *findSubmodel(const core::tprojekt &project, const std::string &wanted)
{
    // A number is tried as an identifier first. A submodel named "12" is still found by its name
    // when no submodel has the identifier 12.
    if (const auto oid = parseNumber(wanted))
        if (core::TSubmodel *byId = project.submodels.ByOID(*oid))
            return byId;
    for (core::TSubmodel *submodel : project.submodels)
        if (core::EqualNoCase(submodel->Name, wanted))
            return submodel;
    return nullptr;
}

// Fonts and images need a Qt Gui application; the offscreen platform needs no display.
void ensureGuiApplication()
{
    // Qt allows one application object in a process, so one that exists already is used as it is.
    if (QGuiApplication::instance())
        return;
    // Static because QGuiApplication keeps references to argc and argv, which must stay valid as
    // long as the application does. The strings are writable arrays since Qt may change the
    // argument list; argc counts the three entries before the closing null.
    static int argc = 3;
    static char name[] = "veltrix-cli", platformOption[] = "-platform", offscreen[] = "offscreen";
    static char *argv[] = {name, platformOption, offscreen, nullptr};
    static QGuiApplication application(argc, argv);
}

int runRender(Invocation &invocation)
{
    const RenderArguments args = parseRenderArguments(invocation.args);
    CliEnvironment environment(invocation);
    core::tprojekt project;
    LoadModelToRead(project, args.model);
    if (!args.submodel.empty()) {
        core::TSubmodel *submodel = findSubmodel(project, args.submodel);
        if (!submodel)
            throw CommandFailed(args.model + ": no submodel " + args.submodel);
        // Set before the view is created and its settings are loaded. The change stays in memory,
        // as this command does not save the model.
        project.currentSubmodel = submodel->OID;
    }

    ensureGuiApplication();
    // The view needs a canvas from the start, while the exported file is made later, so one pixel
    // is enough. It is declared before the view and therefore outlives it, and it comes after the
    // application, which fonts need.
    platform::ImageCanvas measuring(1, 1, platform::kWhite);
    designer::DiagramView view(project, measuring);
    try {
        // The stored view settings come first, so that the options can replace them, and Rebuild
        // follows once both are in place. --physical can switch the physical view on but not off.
        view.LoadViewSettings();
        if (args.zoom)
            view.ApplyZoom(*args.zoom);
        if (args.depth)
            view.context.displayDepth = *args.depth;
        if (args.physical)
            view.context.physicalView = true;
        view.Rebuild();
        if (args.allPages)
            designer::ExportAllPages(view, args.output);
        else if (args.page)
            designer::ExportPage(view, args.output, *args.page);
        else
            designer::ExportDiagram(view, args.output);
    } catch (const platform::ExportError &error) {
        throw CommandFailed(error.what());
    } catch (const designer::DiagramError &error) {
        // The text of a diagram error gets the model's name in front; that of an export error is
        // passed on unchanged.
        throw CommandFailed(args.model + ": " + error.what());
    }
    return kSuccess;
}

} // namespace

Command RenderCommand()
{
    return {"render",
            "MODEL [-o FILE] [--submodel NAME|ID] [--zoom N] [--depth 0..3] [--physical] [--page C,R | "
            "--all-pages]",
            "draws the diagram to PNG, SVG or PDF (by the file's extension), with no display", runRender};
}

} // namespace veltrix::cli
