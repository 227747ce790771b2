#include "reports/report_texts.h"

#include "core/relace.h"

#include <array>

namespace veltrix::reports::texts {

namespace {

// Words for identifying and non-identifying relations; every other type is informative.
const char *relationWord(std::uint8_t type, const char *identifying, const char *nonIdentifying)
{
    switch (type) {
    case core::kIdentifying:
        return identifying;
    case core::kNonIdentifying:
        return nonIdentifying;
    default:
        return "info only";
    }
}

} // namespace

const char *YesNo(bool flag)
{
    return flag ? "yes" : "no";
}

const char *EntityKind(bool dependent)
{
    return dependent ? "dependent" : "independent";
}

// The summary words fit the ten characters of their column.
const char *RelationTypeWord(std::uint8_t type)
{
    return relationWord(type, "ident.", "non-ident.");
}

const char *RelationTypeDetailWord(std::uint8_t type)
{
    return relationWord(type, "identifying", "non-identifying");
}

const char *RuleWord(std::uint8_t rule)
{
    static constexpr std::array<const char *, 5> kWords = {"none", "set null", "restrict", "cascade",
                                                           "set default"};
    return rule < kWords.size() ? kWords[rule] : "";
}

} // namespace veltrix::reports::texts
