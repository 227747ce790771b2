#pragma once

// What the script tests share beyond the command line: the switches a type set offers and the
// list of the shipped sets.
#include "support/cli_scripts.h"

#include "core/typ_sady.h"
#include "generation/generation_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrix::test {

// The switches without those the set does not offer, which keep what the set gives them.
inline Switches offeredSwitches(const Switches &wanted, const core::TTyp_sady &set)
{
    Switches kept;
    for (const auto &[name, on] : wanted)
        if (gen::SwitchRefusal(set, *gen::SwitchNamed(name), on).empty())
            kept.emplace_back(name, on);
    return kept;
}

// The type sets of the shipped definitions, by OID, in their order.
inline std::vector<int> shippedTypeSets()
{
    const auto list = runCli({"--typesets", kDefinitions, "typesets", "list"});
    EXPECT_EQ(list.status, 0) << list.err;
    std::vector<int> sets;
    std::size_t start = 0;
    while (start < list.out.size()) {
        const std::size_t end = list.out.find('\n', start);
        const std::string line = list.out.substr(start, end - start);
        if (!line.empty())
            sets.push_back(std::stoi(line.substr(0, line.find('\t'))));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return sets;
}

} // namespace veltrix::test
