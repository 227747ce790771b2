#pragma once

#include "designer/graph_base.h"

#include <memory>
#include <vector>

namespace veltrix::designer {

// A list of diagram objects that owns them.
class tlistbase
{
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    tgraph_base *Items(int index) const { return m_items.at(static_cast<std::size_t>(index)).get(); }
    int IndexOf(const tgraph_base *object) const;
    bool Contains(const tgraph_base *object) const { return IndexOf(object) >= 0; }

    void Add(std::unique_ptr<tgraph_base> object) { m_items.push_back(std::move(object)); }
    // Takes the object out without freeing it; nothing when it is not in the list.
    std::unique_ptr<tgraph_base> Extract(const tgraph_base *object);
    void Delete(const tgraph_base *object) { Extract(object); }
    void FreeAll();

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto rbegin() const { return m_items.rbegin(); }
    auto rend() const { return m_items.rend(); }

private:
    std::vector<std::unique_ptr<tgraph_base>> m_items;
};

} // namespace veltrix::designer
