#include "reports/report_texts.h"

#include <array>

namespace veltrix::reports::texts {

namespace {

// The word for any relation type but identifying and non-identifying.
constexpr const char *kInformativeWord = "info only";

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
    switch (type) {
    case 0:
        return "ident.";
    case 1:
        return "non-ident.";
    default:
        return kInformativeWord;
    }
}

const char *RelationTypeDetailWord(std::uint8_t type)
{
    switch (type) {
    case 0:
        return "identifying";
    case 1:
        return "non-identifying";
    default:
        return kInformativeWord;
    }
}

const char *RuleWord(std::uint8_t rule)
{
    static constexpr std::array<const char *, 5> kWords = {"none", "set null", "restrict", "cascade",
                                                           "set default"};
    return rule < kWords.size() ? kWords[rule] : "";
}

} // namespace veltrix::reports::texts
