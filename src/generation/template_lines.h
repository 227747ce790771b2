#pragma once

#include "core/typ_sady.h"

#include <string_view>

namespace veltrix::gen {

// The lines of the first template whose name equals name (both trimmed, without regard to case).
// A set without such a template raises ECalcError naming it.
const core::StringList &TemplateLines(const core::TTemplatelist &templates, std::string_view name);

} // namespace veltrix::gen
