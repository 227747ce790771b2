#pragma once

#include "core/model_file.h"
#include "core/tglobal.h"
#include "generation/typeset_loading.h"
#include "support/cli_scripts.h"
#include "support/find_control.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QtTest>

#include <memory>

namespace veltrix::test {

// The shipped definitions in a settings object of the test's own, a recording reporter and a
// scratch folder; the viewer setting starts a program that returns at once, so that showing a
// written file opens no modal window.
class DesktopFixture
{
public:
    DesktopFixture()
    {
        if (gen::LoadTypeSetFile(kDefinitions, settings.sady) != gen::TypeSetLoad::Loaded)
            qFatal("cannot load %s", kDefinitions.c_str());
        settings.settingsFile = (dir.path() / "veltrix.ini").string();
        settings.edit = 1;
        settings.extedit = "true";
        core::InstallGlobal(&settings);
    }
    ~DesktopFixture() { core::InstallGlobal(nullptr); }
    DesktopFixture(const DesktopFixture &) = delete;
    DesktopFixture &operator=(const DesktopFixture &) = delete;

    // A bundled example model, loaded.
    std::unique_ptr<core::tprojekt> example(const std::string &name)
    {
        auto project = std::make_unique<core::tprojekt>();
        if (!core::LoadFromFile(*project, exampleModel(name)))
            qFatal("cannot load the example %s", name.c_str());
        return project;
    }

    core::tglobal settings;
    RecordingReporter reporter;
    TempDir dir;
};

} // namespace veltrix::test
