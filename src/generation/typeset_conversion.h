#pragma once

#include "core/projekt.h"

#include <memory>

namespace veltrix::gen {

// What the user keeps of the model when converting it to another type set.
struct ConversionChoices
{
    bool keepTriggers = false;
    bool keepIndexes = false;
    bool keepReferentialActions = false;
};

// A copy of the model converted to the target type set, as the conversion window makes it: types,
// names and platform-dependent properties converted (the report in the copy's errors), the
// target's defaults taken, user triggers, indexes and referential actions dropped unless kept,
// marked changed and without a file name. The model itself is not changed. A target that is the
// model's own set is reported to the user and answers none.
std::unique_ptr<core::tprojekt> ConvertedCopy(const core::tprojekt &model, const core::TTyp_sady &target,
                                              const ConversionChoices &choices);

} // namespace veltrix::gen
