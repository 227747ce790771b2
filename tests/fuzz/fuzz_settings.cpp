// Reads any bytes as a settings file, writes every setting back into it and reads it again:
// nothing may crash, and the second read must find what the first one did.
#include "core/inifile.h"
#include "core/tglobal.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace veltrix::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IniFile original = IniFile::FromText(std::string_view(reinterpret_cast<const char *>(data), size));
    tglobal first;
    first.ReadFrom(original);

    IniFile rewritten = original;
    first.WriteTo(rewritten);
    tglobal second;
    second.ReadFrom(IniFile::FromText(rewritten.Text()));
    for (const auto &key : SettingKeys())
        if (SettingText(first, key) != SettingText(second, key))
            std::abort();
    return 0;
}
