// Reads any bytes as a model file. Nothing may crash; a model that loads must write out and
// load again to the same listing.
#include "core/model_file.h"
#include "core/reporting.h"
#include "core/tglobal.h"

#include <cstdint>
#include <cstdlib>

using namespace veltrix::core;

namespace {

class SilentReporter : public Reporter
{
public:
    void Message(MessageKind, const std::string &) override {}
    Answer Ask(MessageKind, const std::string &, Buttons) override { return Answer::Cancel; }
};

// Type sets 0 and 1, so that files naming either load.
tglobal &settingsWithTypeSets()
{
    static tglobal settings;
    if (settings.sady.Count() == 0)
        for (std::int32_t oid : {0, 1}) {
            auto set = std::make_unique<TTyp_sady>();
            set->OID = oid;
            set->TableNameLength = set->ColumnNameLength = set->IndexNameLength = 31;
            settings.sady.Add(std::move(set));
        }
    return settings;
}

bool read(tprojekt &project, std::string_view bytes)
{
    try {
        StreamReader stream(bytes);
        ReadModel(project, stream);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

StringList listing(const tprojekt &project)
{
    StringList lines;
    project.DumpTo(lines);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentReporter silent;
    InstallReporter(&silent);
    InstallGlobal(&settingsWithTypeSets());

    tprojekt project;
    if (!read(project, std::string_view(reinterpret_cast<const char *>(data), size)))
        return 0;
    CleanUpAfterLoad(project);
    StreamWriter written;
    WriteModel(project, written);
    tprojekt again;
    if (!read(again, written.bytes()) || listing(again) != listing(project))
        std::abort();
    return 0;
}
