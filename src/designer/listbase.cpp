/*
 * An owning list of diagram objects, found by address, in which Extract hands ownership to the
 * caller while FreeAll destroys everything.
 */
#include "designer/listbase.h"

#include <algorithm>

namespace veltrix::designer {

int tlistbase::IndexOf(const tgraph_base *object) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [object](const auto &item) { return item.get() == object; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

std::unique_ptr<tgraph_base> tlistbase::Extract(const tgraph_base *object)
{
    const int index = IndexOf(object);
    if (index < 0)
        return nullptr;
    // Ownership is moved out first, so the erase removes only an empty slot and the object
    // survives.
    auto taken = std::move(m_items[static_cast<std::size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    return taken;
}

void tlistbase::FreeAll()
{
    m_items.clear();
}

} // namespace veltrix::designer
