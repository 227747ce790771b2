#pragma once

#include "core/projekt.h"
#include "core/tglobal.h"
#include "support/recording_reporter.h"

#include <memory>

namespace veltrix::test {

// Installs a settings object holding one small type set (OID 1) for the lifetime of a test,
// with a recording reporter, and offers a project made on that set.
class ModelFixture
{
public:
    static constexpr std::uint16_t kTypeSet = 1;
    // Type OIDs of the set.
    static constexpr std::int32_t kInteger = 10, kChar = 20, kNumeric = 30, kSerial = 40, kDate = 50;

    ModelFixture()
    {
        auto set = std::make_unique<core::TTyp_sady>();
        set->OID = kTypeSet;
        set->Name = "Test SQL";
        set->TableNameLength = 31;
        set->ColumnNameLength = 31;
        set->IndexNameLength = 31;
        set->ReplacementChar = "_";
        set->ForbiddenChars = "-.";
        set->DefaultType = kChar;
        set->FkNameRule = "FK_%RELNAME%";
        set->DeclaredDefaults = {true, false, false, false, true, true, false, false, true, false};
        addType(*set, kInteger, "INTEGER", false, false);
        addType(*set, kChar, "CHAR", true, false, 1, 255, 10);
        addType(*set, kNumeric, "NUMERIC", true, true, 1, 18, 10, 0, 8, 2);
        // A serial key migrates as a plain integer.
        addType(*set, kSerial, "SERIAL", false, false).FkType = kInteger;
        addType(*set, kDate, "DATE", false, false);
        settings.sady.Add(std::move(set));
        core::InstallGlobal(&settings);
    }
    ~ModelFixture() { core::InstallGlobal(nullptr); }
    ModelFixture(const ModelFixture &) = delete;
    ModelFixture &operator=(const ModelFixture &) = delete;

    std::unique_ptr<core::tprojekt> NewProject()
    {
        auto project = std::make_unique<core::tprojekt>();
        project->InitNewModel(kTypeSet);
        return project;
    }

    core::TTyp_sady &typeSet() { return *settings.sady.Items(0); }

    core::TTyp &addType(core::TTyp_sady &set, std::int32_t oid, const char *name, bool length, bool decimals,
                        std::int32_t lengthMin = 0, std::int32_t lengthMax = 0,
                        std::int32_t lengthDefault = 0, std::int32_t decimalMin = 0,
                        std::int32_t decimalMax = 0, std::int32_t decimalDefault = 0)
    {
        auto type = std::make_unique<core::TTyp>();
        type->OID = oid;
        type->Name = name;
        type->NamePh = name;
        type->LengthExist = length;
        type->DecimalExist = decimals;
        type->LengthMin = lengthMin;
        type->LengthMax = lengthMax;
        type->LengthDefault = lengthDefault;
        type->DecimalMin = decimalMin;
        type->DecimalMax = decimalMax;
        type->DecimalDefault = decimalDefault;
        return *set.Types.Add(std::move(type));
    }

    core::tglobal settings;
    RecordingReporter reporter;
};

} // namespace veltrix::test
