// Reads any bytes as a type-set definitions file: nothing may crash or read past the data. A file
// that reads is turned into sources and built again, which must give what writing it gives, and
// its variables are finished as at start.
#include "core/typeset_file.h"
#include "core/typeset_sources.h"
#include "generation/compil4_errors.h"
#include "generation/typeset_loading.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace veltrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    core::tlist_sady sets;
    try {
        core::ReadTypeSets(std::string_view(reinterpret_cast<const char *>(data), size), sets);
    } catch (const core::StreamError &) {
        return 0;
    }
    const std::string written = core::WriteTypeSets(sets);
    const core::SourceFiles sources = core::TypeSetSources(sets);
    core::tlist_sady rebuilt;
    core::ReadTypeSetSources(core::FilesReader(sources), rebuilt);
    if (core::WriteTypeSets(rebuilt) != written)
        std::abort();
    try {
        gen::FinishTypeSets(sets);
    } catch (const gen::ECalcError &) {
    }
    return 0;
}
