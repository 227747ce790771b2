#pragma once

// Inside the InterBase engine: its rows by the names other rows refer to them with.

#include "reverse/revinterb.h"

#include <unordered_map>
#include <vector>

namespace veltrix::reverse {

// Rows by the names other rows refer to them with, built once per run.
struct tRevInterb::Lookups
{
    std::unordered_map<std::string, std::vector<const tRelation_Fields *>> fieldsOfRelation; // NameKey
    std::unordered_map<std::string, const tFields2 *> domain;                                // exact
    std::unordered_map<std::string, std::vector<const tIndex_Segment *>> segments;           // exact
    std::unordered_map<std::string, const tRelation_Constraint *> constraint;                // exact
    std::unordered_map<std::string, tRelations *> table;                                     // NameKey
    std::unordered_map<std::string, std::int32_t> dictItem;                                  // exact
    std::unordered_map<std::string, const tTrigger *> trigger;                               // exact

    // The chosen table of that name, with its entity; none when unknown or not chosen.
    tRelations *Chosen(const std::string &name) const
    {
        const auto found = table.find(NameKey(name));
        return found != table.end() && found->second->Chosen && found->second->Entity ? found->second
                                                                                      : nullptr;
    }
    const std::vector<const tIndex_Segment *> &SegmentsOf(const std::string &index) const
    {
        static const std::vector<const tIndex_Segment *> none;
        const auto found = segments.find(index);
        return found == segments.end() ? none : found->second;
    }
};

} // namespace veltrix::reverse
