#pragma once

#include "core/model_file.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace veltrix::test {

// A definitions file with the fixture's type set, and the sample model saved on it as shop.vtx,
// in a fresh folder; for the commands that load model files.
class SavedSampleModel : public testing::Test, public ModelFixture
{
protected:
    SavedSampleModel()
    {
        core::StreamWriter definitions;
        settings.sady.SaveRaw(definitions);
        dfa = dir.write("trivane.dfa", definitions.bytes()).string();
        model = (dir.path() / "shop.vtx").string();
        auto project = NewProject();
        FillSampleModel(*project);
        core::SaveToFile(*project, model);
        project->DumpTo(expectedDump);
    }

    TempDir dir;
    std::string dfa, model;
    core::StringList expectedDump;
};

} // namespace veltrix::test
