#include "generation/template_lines.h"

#include "core/text.h"
#include "generation/compil4_errors.h"

namespace veltrix::gen {

const core::StringList &TemplateLines(const core::TTemplatelist &templates, std::string_view name)
{
    const std::string wanted = core::Trim(name);
    for (const core::TTemplate *found : templates)
        if (core::EqualNoCase(core::Trim(found->Name), wanted))
            return found->Lines;
    throw ECalcError("The type set has no template '" + wanted + "'.");
}

} // namespace veltrix::gen
