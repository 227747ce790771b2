// The diagram of a 1,000-entity model: one full paint into a 4,000 x 4,000 image (target well
// under 100 ms, an editor repaints often) and finding the object under a point (target under
// 20 us a call), and every page of it saved as numbered PNG files.
#include "designer/diagram_export.h"
#include "designer/diagram_view.h"
#include "platform/painter_canvas.h"

#include "core/projekt.h"
#include "core/submodel.h"
#include "core/tglobal.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include <unistd.h>

using namespace veltrix;

namespace {

constexpr int kEntities = 1000;
constexpr int kColumns = 25;

// Entities on a grid filling the diagram area, five attributes each (a key, a migrated key,
// three others), one index, and a relation from each entity to its left or upper neighbour.
std::unique_ptr<core::tprojekt> syntheticModel()
{
    auto project = std::make_unique<core::tprojekt>();
    project->font = {"Arial", 8, 0};
    project->EnsureDefaultSubmodel();
    core::TSubmodel &main = *project->submodels.ByOID(0);
    main.DisplayDepth = 3;
    main.Shadowed = true;
    main.ShowIndexes = true;
    main.Colour = 0xFFFFFF;
    for (int i = 0; i < kEntities; ++i) {
        core::TEntita *entity = project->entities.Add(project->entities.NewItem());
        entity->SetName("ENTITY_" + std::to_string(i));
        entity->Position = {20 + (i % kColumns) * 205, 20 + (i / kColumns) * 170};
        for (int a = 0; a < 5; ++a) {
            auto attribute = project->attributes.NewItem();
            attribute->SetName("ATTRIBUTE_" + std::to_string(a));
            attribute->oidEnt = entity->OID;
            attribute->AtrPK = a == 0;
            attribute->oidFKAtr = a == 1 && i > 0 ? 1 : 0;
            project->attributes.Add(std::move(attribute));
        }
        auto index = project->indexes.NewItem();
        index->SetName("IX_" + std::to_string(i));
        index->oidEnt = entity->OID;
        project->indexes.Add(std::move(index));
        if (i == 0)
            continue;
        auto relation = project->relations.NewItem();
        relation->SetName("R" + std::to_string(i));
        relation->OidEntParent = (i % kColumns == 0 ? i - kColumns : i - 1) + 1;
        relation->OidEntChild = entity->OID;
        relation->RelType = static_cast<std::uint8_t>(i % 3);
        relation->RelParcChild = static_cast<std::uint8_t>(i % 2);
        project->relations.Add(std::move(relation));
    }
    return project;
}

struct Diagram
{
    std::unique_ptr<core::tprojekt> project = syntheticModel();
    platform::ImageCanvas canvas{4000, 4000, platform::kWhite};
    designer::DiagramView view{*project, canvas};

    Diagram()
    {
        view.LoadViewSettings();
        view.context.visibleRect = {0, 0, 4000, 4000};
        view.context.PaintAll(true); // lays the relations out once
    }
};

Diagram &diagram()
{
    static Diagram built;
    return built;
}

void BM_PaintAll(benchmark::State &state)
{
    designer::tgraphcontext2 &context = diagram().view.context;
    for (auto _ : state) {
        context.PaintAll(true);
        context.updates.Clear();
    }
}
BENCHMARK(BM_PaintAll)->Unit(benchmark::kMillisecond);

void BM_ObjectAt(benchmark::State &state)
{
    const designer::tgraphcontext2 &context = diagram().view.context;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> x(0, context.areaWidth), y(0, context.areaHeight);
    std::vector<designer::Point> points(10000);
    for (designer::Point &p : points)
        p = {x(random), y(random)};
    std::size_t next = 0;
    for (auto _ : state) {
        const designer::Point &p = points[next];
        benchmark::DoNotOptimize(context.ObjectAt(p.x, p.y));
        next = next + 1 == points.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_ObjectAt)->Unit(benchmark::kMicrosecond);

void BM_ExportAllPages(benchmark::State &state)
{
    designer::DiagramView &view = diagram().view;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("veltrix_bench_pages_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::size_t pages = 0;
    for (auto _ : state)
        pages = designer::ExportAllPages(view, (folder / "page.png").string()).size();
    state.counters["pages"] = static_cast<double>(pages);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
