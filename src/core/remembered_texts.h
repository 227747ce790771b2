#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veltrix::core {

// The texts an attribute had at the last synchronisation point: its generated column name and the
// six texts synchronisation copies. An attribute is a model's most numerous object and these texts
// are mostly empty or short, so they share one string: each text as its length and its bytes, the
// empty ones at the end left out. Most attributes then need no memory beyond the string itself.
class RememberedTexts
{
public:
    enum Text
    {
        ColName,
        Default,
        Check,
        Constraint,
        Def,
        Def2,
        Def3,
        kCount
    };
    using Values = std::array<std::string_view, kCount>;

    std::string_view Get(Text which) const;
    void Set(Text which, std::string_view value);
    void SetAll(const Values &values);

    bool operator==(const RememberedTexts &) const = default;

private:
    Values All() const;

    std::string m_packed;
};

} // namespace veltrix::core
