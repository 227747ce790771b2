// Reads any bytes as a gallery file. Nothing may crash; a gallery that loads must write out and
// load again to the same bytes.
#include "core/galerie.h"
#include "core/reporting.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static SilentReporter silent;
    InstallReporter(&silent);
    TGalerie gallery;
    try {
        gallery.Load(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const std::exception &) {
        return 0;
    }
    const std::string written = gallery.Save();
    TGalerie again;
    again.Load(written);
    if (again.Save() != written)
        std::abort();
    return 0;
}
