// Evaluations of short template-like expressions, each with a fresh evaluator as the template
// engine makes one per expression. Target: a million evaluations per second.
#include "generation/compil4.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

using namespace veltrix::gen;

namespace {

const std::array<std::string, 3> kExpressions = {
    "'CREATE TABLE ' + TABLENAME + ' ('",
    "COLTYPE = 'VARCHAR'",
    "IF(ISPK, ' NOT NULL', '')",
};

// The variables of the current column, as the generator's context would answer them.
void resolve(TCalc &, const std::string &name, TZasobnik &stack, bool &accept)
{
    accept = true;
    if (name == "TABLENAME")
        stack.PushString("CUSTOMER");
    else if (name == "COLTYPE")
        stack.PushString("INTEGER");
    else if (name == "ISPK")
        stack.PushBoolean(true);
    else
        accept = false;
}

void setUp(TCalc &calc)
{
    calc.RaiseError = true;
    calc.OnUserVar = resolve;
    calc.OnUserString = [](std::string &) {};
}

void BM_CreateAndEvaluate(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        TCalc calc;
        setUp(calc);
        calc.Expression = kExpressions[i++ % kExpressions.size()];
        calc.Evaluate();
        benchmark::DoNotOptimize(calc.ResultString().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CreateAndEvaluate);

void BM_EvaluateOnOneEvaluator(benchmark::State &state)
{
    TCalc calc;
    setUp(calc);
    std::size_t i = 0;
    for (auto _ : state) {
        calc.Expression = kExpressions[i++ % kExpressions.size()];
        calc.Evaluate();
        benchmark::DoNotOptimize(calc.ResultString().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_EvaluateOnOneEvaluator);

} // namespace
