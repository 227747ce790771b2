#include "generation/typeset_conversion.h"

#include "core/reporting.h"

namespace veltrix::gen {

std::unique_ptr<core::tprojekt> ConvertedCopy(const core::tprojekt &model, const core::TTyp_sady &target,
                                              const ConversionChoices &choices)
{
    if (target.OID == model.typeSetId) {
        core::ShowError("The model already uses the type set " + target.Name + "; choose another one.");
        return nullptr;
    }
    auto copy = std::make_unique<core::tprojekt>();
    copy->CopyFrom(model);
    copy->RecalcAllLastOIDs();
    copy->SelectTypeSet(model.typeSetId);
    copy->ConvertToTypeSet(target, copy->errors);
    copy->changed = true;
    copy->SelectTypeSet(static_cast<std::uint16_t>(target.OID));
    copy->TakeTypeSetDefaults();
    if (!choices.keepTriggers)
        copy->ClearUserTriggers();
    if (!choices.keepIndexes)
        copy->ClearIndexes();
    if (!choices.keepReferentialActions)
        copy->ClearReferentialActions();
    return copy;
}

} // namespace veltrix::gen
