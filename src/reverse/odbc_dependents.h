#pragma once

#include <algorithm>
#include <vector>

namespace veltrix::reverse {

// The components that refer to one component; it tells them when it is deactivated or goes away.
template <class Dependent> class OdbcDependents
{
public:
    // Points the dependent's reference at another component, moving it between their lists.
    template <class Referenced>
    static void Relink(Dependent *dependent, Referenced *&reference, Referenced *target,
                       OdbcDependents Referenced::*list)
    {
        if (reference)
            (reference->*list).remove(dependent);
        reference = target;
        if (reference)
            (reference->*list).add(dependent);
    }

    void add(Dependent *dependent) { m_dependents.push_back(dependent); }
    void remove(Dependent *dependent) { std::erase(m_dependents, dependent); }
    // A copy, since a dependent may remove itself while the list is walked.
    std::vector<Dependent *> all() const { return m_dependents; }

private:
    std::vector<Dependent *> m_dependents;
};

} // namespace veltrix::reverse
