// Key migration on synthetic models: 20 attributes per entity, 1.5 relations per entity, and
// identifying chains up to 20 deep. Times adding one relation and deleting one entity.
#include "core/projekt.h"
#include "core/tglobal.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace veltrix::core;

namespace {

std::unique_ptr<tprojekt> buildModel(int entityCount)
{
    auto project = std::make_unique<tprojekt>();
    std::vector<TEntita *> entities;
    for (int e = 0; e < entityCount; ++e) {
        TEntita *entity = project->AddEntity();
        entities.push_back(entity);
        for (int a = 0; a < 20; ++a) {
            auto attribute = project->attributes.NewItem();
            attribute->SetName("attribute" + std::to_string(a));
            attribute->AtrColName = attribute->Name;
            attribute->oidEnt = entity->OID;
            attribute->AtrPK = a == 0;
            attribute->oidType = 1;
            project->attributes.Add(std::move(attribute));
        }
    }
    // One identifying relation per entity inside chains of 20, plus one non-identifying
    // relation for every second entity to an entity of another chain.
    for (int e = 0; e < entityCount; ++e) {
        if (e % 20 != 0)
            project->AddRelation(entities[static_cast<std::size_t>(e - 1)],
                                 entities[static_cast<std::size_t>(e)], kIdentifying);
        if (e % 2 == 1)
            project->AddRelation(entities[static_cast<std::size_t>((e * 7 + 40) % entityCount)],
                                 entities[static_cast<std::size_t>(e)], kNonIdentifying);
    }
    project->RememberSourceValues();
    return project;
}

// Adds a relation from the head of the first chain to a fresh entity (so the key travels), then
// takes it away again outside the timing.
void AddRelation(benchmark::State &state)
{
    auto project = buildModel(static_cast<int>(state.range(0)));
    TEntita *head = project->entities.Items(0);
    for (auto _ : state) {
        state.PauseTiming();
        TEntita *target = project->AddEntity();
        state.ResumeTiming();
        project->AddRelation(head, target, kIdentifying);
        state.PauseTiming();
        project->DeleteEntity(target->OID);
        state.ResumeTiming();
    }
    state.counters["attributes"] = project->attributes.Count();
}

// Deletes the head of a chain (its 19 descendants lose the migrated key), rebuilding the model
// outside the timing.
void DeleteEntity(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto project = buildModel(static_cast<int>(state.range(0)));
        const std::int32_t head = project->entities.Items(0)->OID;
        state.ResumeTiming();
        project->DeleteEntity(head);
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(AddRelation)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteEntity)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);
