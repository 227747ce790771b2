// Script generation with a shipped template set over a synthetic model of 1,000 tables: 20,000
// columns (one key per table, 1,500 migrated), 1,500 relations with mixed referential rules,
// 2,000 two-column indexes and 20 domains. The definitions file is the built trivane.dfa (or
// the file named by VELTRIX_TYPESETS), the set the one named by VELTRIX_BENCH_SET (default 80).
#include "generation_model.h"

#include "generation/generation_run.h"

#include <benchmark/benchmark.h>

namespace {

void GenerateScript(benchmark::State &state)
{
    Model model;
    gen::GenerationChoices choices = gen::StoredChoices(model.project);
    choices.switches.fill(true);
    // Half of the referential rules by trigger, as a mixed model would have them.
    for (gen::GenSwitch byTrigger : {gen::LPARUPDCASCDEKL, gen::LPARDELSETNULLDEKL, gen::LCHILDINSRESTDEKL})
        choices.switches[byTrigger] = false;
    std::size_t lines = 0, bytes = 0;
    for (auto _ : state) {
        const StringList script = gen::GenerateScript(model.project, choices, nullptr);
        lines = script.size();
        bytes = 0;
        for (const std::string &line : script)
            bytes += line.size() + 2;
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["columns"] = static_cast<double>(model.project.attributes.Count());
}
BENCHMARK(GenerateScript)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
