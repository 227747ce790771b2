#pragma once

#include "generation/generator.h"

#include <unordered_map>
#include <vector>

namespace veltrix::gen {

// The model's objects by OID and grouped by owner, in list order, so that a directive walks
// only the items of its table or index. Rebuilt at the start of every outermost expansion;
// the model does not change while templates are expanded.
struct Tgenerator::Lookups
{
    std::unordered_map<std::int32_t, const core::TEntita *> entities;
    std::unordered_map<std::int32_t, const core::TAtribut *> attributes;
    std::unordered_map<std::int32_t, std::vector<core::TIndex *>> indexesOfTable;
    std::unordered_map<std::int32_t, std::vector<core::TIndex_item *>> itemsOfIndex;
    std::unordered_map<std::int32_t, const core::TIndex *> indexes;
    std::unordered_map<std::int32_t, const core::TRelace *> relations;
    std::vector<const core::TAtribut *> untyped; // attributes with neither a data type nor a domain

    void Rebuild(core::tprojekt &project);
};

} // namespace veltrix::gen
