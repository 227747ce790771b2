#include "generation/typeset_loading.h"

#include "core/file_read.h"
#include "core/reporting.h"
#include "core/typeset_file.h"
#include "generation/compil4_errors.h"
#include "generation/variables.h"

namespace veltrix::gen {

void ReadSwitches(core::TTyp_sady &set)
{
    TListVars vars;
    try {
        vars.LoadVars(set.Variables);
        set.lDomains = vars.GetBoolVar("lDomains", false);
        set.lConstraintPK = vars.GetBoolVar("lConstraintPK", false);
        set.lConstraintFK = vars.GetBoolVar("lConstraintFK", false);
        set.lConstraintCheck = vars.GetBoolVar("lConstraintCheck", false);
    } catch (ECalcError &error) {
        error.Message = "Type set '" + set.Name + "' (" + std::to_string(set.OID) + "): " + error.Message;
        throw;
    }
}

void FinishTypeSets(core::tlist_sady &sets)
{
    for (core::TTyp_sady *set : sets)
        ReadSwitches(*set);
}

TypeSetLoad LoadTypeSetFile(const std::filesystem::path &path, core::tlist_sady &sets)
{
    try {
        core::ReadTypeSetFile(path, sets);
        FinishTypeSets(sets);
        return TypeSetLoad::Loaded;
    } catch (const core::FileReadError &error) {
        core::ShowError(std::string("The type sets cannot be loaded: ") + error.what());
    } catch (const ECalcError &error) {
        sets.Clear();
        core::ShowError("The type sets of " + core::QuotedPath(path) + " cannot be loaded: " + error.Message);
    }
    return TypeSetLoad::Failed;
}

TypeSetLoad LoadTypeSets(core::tglobal &settings, const std::filesystem::path &programDir)
{
    const core::ResolvedFile file = settings.ResolveTypeSetFile(programDir);
    if (!file.exists)
        return TypeSetLoad::Missing;
    return LoadTypeSetFile(file.path, settings.sady);
}

} // namespace veltrix::gen
