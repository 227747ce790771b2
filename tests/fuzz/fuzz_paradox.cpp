// Reads any bytes as a Paradox validity-check file and as a composite-index file: each is read or
// refused with a reverse-engineering error, nothing else.
#include "reverse/paradox_side_files.h"
#include "reverse/rev_error.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace veltrix::reverse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    try {
        ParseParadoxValidity(bytes, "fuzz.VAL");
    } catch (const ERevError &) {
    }
    try {
        const auto names = ParseParadoxGroupIndex(bytes, "fuzz.XG0");
        if (names.empty())
            std::abort();
    } catch (const ERevError &) {
    }
    return 0;
}
