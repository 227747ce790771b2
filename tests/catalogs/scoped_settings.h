#pragma once

#include "core/tglobal.h"

namespace veltrix::test {

// A settings object of its own for one test, installed for its lifetime.
class ScopedSettings
{
public:
    ScopedSettings() { core::InstallGlobal(&settings); }
    ~ScopedSettings() { core::InstallGlobal(nullptr); }
    ScopedSettings(const ScopedSettings &) = delete;
    ScopedSettings &operator=(const ScopedSettings &) = delete;

    core::tglobal settings;
};

} // namespace veltrix::test
