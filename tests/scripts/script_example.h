#pragma once

// The example model the script tests generate from, and the helpers they share: converting a
// model with the command line and generating its script with a chosen set of switches.
#include "support/run_cli.h"

#include "core/typ_sady.h"
#include "generation/generation_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltrix::test {

// The bundled example model of that name, as the build makes it.
inline std::string exampleModel(const std::string &name)
{
    return std::string(VELTRIX_BIN_DIR) + "/../examples/" + name + ".vtx";
}
// The richest example that is built: the showcase, else the shop.
inline std::string richestExample()
{
    const std::string showcase = exampleModel("showcase");
    return std::filesystem::exists(showcase) ? showcase : exampleModel("shop");
}
inline const std::string kDefinitions = std::string(VELTRIX_BIN_DIR) + "/trivane.dfa";

using Switches = std::vector<std::pair<std::string, bool>>;

// Converts a model to the type set, keeping its indexes and referential rules, and its user
// triggers when asked (their text is written for one platform).
inline void convertModel(const std::string &model, int typeSet, const std::string &output, bool keepTriggers)
{
    std::vector<std::string> args = {
        "--typesets", kDefinitions, "convert",        model,      "--to", std::to_string(typeSet),
        "-o",         output,       "--keep-indexes", "--keep-ri"};
    if (keepTriggers)
        args.push_back("--keep-triggers");
    const auto result = runCli(args);
    ASSERT_EQ(result.status, 0) << "converting " << model << " to " << typeSet << ": " << result.err;
}

inline CliResult generateScript(const std::string &model, const std::string &output, const Switches &switches)
{
    std::vector<std::string> args = {"--typesets", kDefinitions, "generate", model, "-o", output};
    for (const auto &[name, on] : switches) {
        args.push_back("--set");
        args.push_back(name + (on ? "=1" : "=0"));
    }
    return runCli(args);
}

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
