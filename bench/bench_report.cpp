// The text report with all eight sections on synthetic models of growing size: 20 attributes
// per entity (the first the key), 1.5 relations per entity, one domain per 50 entities.
#include "core/tglobal.h"
#include "reports/reporty.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace veltrix::core;

namespace {

struct Model
{
    explicit Model(int entityCount)
    {
        auto set = std::make_unique<TTyp_sady>();
        set->OID = 1;
        set->Checks = set->Defaults = true;
        auto type = std::make_unique<TTyp>();
        type->OID = 1;
        type->Name = "CHAR";
        type->LengthExist = true;
        set->Types.Add(std::move(type));
        settings.sady.Add(std::move(set));
        InstallGlobal(&settings);
        project.SelectTypeSet(1);

        for (int d = 0; d < entityCount / 50 + 1; ++d)
            project.AddDictItem("Domain" + std::to_string(d), 1, 20, 0);
        for (int e = 0; e < entityCount; ++e) {
            TEntita *entity = project.entities.Add(project.entities.NewItem());
            entity->SetName("Entity" + std::to_string(e));
            entity->EntTableName = "T_ENTITY_" + std::to_string(e);
            for (int a = 0; a < 20; ++a) {
                auto attribute = project.attributes.NewItem();
                attribute->SetName("attribute_" + std::to_string(a));
                attribute->AtrColName = attribute->Name;
                attribute->oidEnt = entity->OID;
                attribute->AtrPK = a == 0;
                attribute->oidType = a % 4 == 3 ? 0 : 1;
                attribute->oidDict = a % 4 == 3 ? e / 50 + 1 : 0;
                attribute->AtrLength = 30;
                project.attributes.Add(std::move(attribute));
            }
        }
        for (int r = 0; r < entityCount * 3 / 2; ++r) {
            auto relation = project.relations.NewItem();
            relation->SetName("Relation" + std::to_string(r));
            relation->OidEntParent = r % entityCount + 1;
            relation->OidEntChild = (r * 7 + 1) % entityCount + 1;
            relation->RelType = kNonIdentifying;
            project.relations.Add(std::move(relation));
        }
    }
    ~Model() { InstallGlobal(nullptr); }

    tglobal settings;
    tprojekt project;
};

constexpr veltrix::reports::SectionChoice kAll = {true, true, true, true, true, true, true, true};

void BuildReport(benchmark::State &state)
{
    Model model(static_cast<int>(state.range(0)));
    std::size_t lineCount = 0;
    for (auto _ : state)
        lineCount = veltrix::reports::BuildReport(model.project, kAll).size();
    state.counters["lines"] = static_cast<double>(lineCount);
}

void SaveReport(benchmark::State &state)
{
    Model model(static_cast<int>(state.range(0)));
    const StringList lines = veltrix::reports::BuildReport(model.project, kAll);
    const auto path = std::filesystem::temp_directory_path() / "veltrix-bench-report.txt";
    for (auto _ : state)
        veltrix::reports::SaveReport(lines, path);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BuildReport)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000);
BENCHMARK(SaveReport)->Unit(benchmark::kMillisecond)->Arg(5000);
