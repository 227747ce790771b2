#include "core/tglobal.h"

namespace veltrix::core {

namespace {
tglobal *installedSettings = nullptr;
}

tglobal::tglobal() = default;

tglobal &Global()
{
    static tglobal defaults;
    return installedSettings ? *installedSettings : defaults;
}

void InstallGlobal(tglobal *settings) { installedSettings = settings; }

} // namespace veltrix::core
