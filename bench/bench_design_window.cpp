// The design window at scale, driven through its panel's mouse handlers: opening a
// 5,000-entity / 100,000-attribute model up to its first paint (target under 1 s), one step of
// dragging a box among 1,000 visible entities with the repaint of what changed (under 8 ms),
// selecting 1,000 boxes by area and moving them (under 50 ms), and undoing a relation drawn
// at 2,000 entities (under 50 ms).
#include "designer/graph_entita.h"
#include "designer/graphcontext2.h"
#include "designer/ui/design.h"
#include "platform/ui/mvpanel.h"

#include "core/model_file.h"
#include "core/projekt.h"
#include "core/submodel.h"
#include "core/tglobal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace veltrix;

namespace {

constexpr int kColumns = 40;
constexpr int kSpacingX = 125;
constexpr int kSpacingY = 120;

struct Settings
{
    Settings()
    {
        auto set = std::make_unique<core::TTyp_sady>();
        set->OID = 1;
        set->Name = "Bench";
        settings.sady.Add(std::move(set));
        settings.pagevisible = false;
        core::InstallGlobal(&settings);
    }
    core::tglobal settings;
};

// Entities on a grid with `attributes` attributes each (the first the key) and a
// non-identifying relation from every entity but the first to its left neighbour.
std::unique_ptr<core::tprojekt> gridModel(int entities, int attributes)
{
    static Settings settings;
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(1);
    project->EnsureDefaultSubmodel();
    project->submodels.ByOID(0)->DisplayDepth = 1;
    project->submodels.ByOID(0)->Zoom = 100;
    for (int e = 0; e < entities; ++e) {
        core::TEntita *entity = project->entities.Add(project->entities.NewItem());
        entity->SetName("E" + std::to_string(e));
        entity->Position = {10 + (e % kColumns) * kSpacingX, 10 + (e / kColumns) * kSpacingY};
        for (int a = 0; a < attributes; ++a) {
            auto attribute = project->attributes.NewItem();
            attribute->SetName("a" + std::to_string(a));
            attribute->oidEnt = entity->OID;
            attribute->AtrPK = a == 0;
            project->attributes.Add(std::move(attribute));
        }
        if (e % kColumns == 0)
            continue;
        auto relation = project->relations.NewItem();
        relation->SetName("R" + std::to_string(e));
        relation->OidEntParent = entity->OID - 1;
        relation->OidEntChild = entity->OID;
        relation->RelType = 2;
        project->relations.Add(std::move(relation));
    }
    project->changed = false;
    return project;
}

// A shown window big enough to see a 1,000-entity grid at the zoom given.
tf_design *openWindow(std::unique_ptr<core::tprojekt> project, int zoom)
{
    tf_design *window = tf_design::OpenProjectWindow(nullptr, std::move(project));
    window->SetZoom(zoom);
    window->resize(kColumns * kSpacingX * zoom / 100 + 300, 25 * kSpacingY * zoom / 100 + 300);
    window->show();
    window->Panel()->grab(QRect(0, 0, window->width(), window->height()));
    return window;
}

void paintPending()
{
    QCoreApplication::processEvents();
}

QPoint insideBox(tf_design &window, int index)
{
    const designer::tgraph_entita *box = window.Context().EntityBoxes().at(static_cast<std::size_t>(index));
    return {window.Context().ToDeviceX(box->left + 5), window.Context().ToDeviceY(box->top + 5)};
}

void OpenBigModel(benchmark::State &state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "veltrix-bench-window.vtx").string();
    {
        auto project = gridModel(5000, 20);
        core::SaveToFile(*project, path);
    }
    for (auto _ : state) {
        tf_design *window = tf_design::OpenProjectFile(nullptr, QString::fromStdString(path));
        window->resize(1200, 900);
        window->show();
        window->Panel()->grab(QRect(0, 0, 1200, 900));
        state.PauseTiming();
        window->ForceClose();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    std::filesystem::remove(core::BackupName(path));
}
BENCHMARK(OpenBigModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The undo history's memory after 100 moves and 20 relations on the 5,000-entity model.
void UndoMemory(benchmark::State &state)
{
    tf_design *window = openWindow(gridModel(5000, 20), 20);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const QPoint at = insideBox(*window, i);
            window->Mvpanel1MouseDown(Qt::LeftButton, {}, at.x(), at.y());
            window->Mvpanel1MouseMove(Qt::LeftButton, at.x() + 1, at.y() + 1);
            window->Mvpanel1MouseMove(Qt::LeftButton, at.x() + 2, at.y() + 1);
            window->Mvpanel1MouseUp(Qt::LeftButton, at.x() + 2, at.y() + 1);
        }
        state.counters["after_moves_MB"] = static_cast<double>(window->UndoBytes()) / 1e6;
        window->SetTool(tf_design::kNonIdentifying, true);
        for (int i = 0; i < 20; ++i) {
            const QPoint from = insideBox(*window, 200 + i), to = insideBox(*window, 300 + i);
            window->Mvpanel1MouseDown(Qt::LeftButton, {}, from.x(), from.y());
            window->Mvpanel1MouseMove(Qt::LeftButton, to.x(), to.y());
            window->Mvpanel1MouseUp(Qt::LeftButton, to.x(), to.y());
        }
    }
    state.counters["undo_MB"] = static_cast<double>(window->UndoBytes()) / 1e6;
    state.counters["steps"] = window->CanUndo() ? 120 : 0;
    window->ForceClose();
    QCoreApplication::processEvents();
}
BENCHMARK(UndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void DragStep(benchmark::State &state)
{
    tf_design *window = openWindow(gridModel(1000, 5), 60);
    QPoint at = insideBox(*window, 500);
    window->Mvpanel1MouseDown(Qt::LeftButton, {}, at.x(), at.y());
    int step = 0;
    for (auto _ : state) {
        at += QPoint(++step % 2 ? 3 : -2, 1);
        window->Mvpanel1MouseMove(Qt::LeftButton, at.x(), at.y());
        paintPending();
    }
    window->Mvpanel1MouseUp(Qt::LeftButton, at.x(), at.y());
    window->ForceClose();
    QCoreApplication::processEvents();
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

void AreaSelectAndMove(benchmark::State &state)
{
    tf_design *window = openWindow(gridModel(1000, 5), 60);
    for (auto _ : state) {
        window->Mvpanel1MouseDown(Qt::LeftButton, {}, 2, 2);
        window->Mvpanel1MouseMove(Qt::LeftButton, 500, 500);
        const int right = kColumns * kSpacingX * 60 / 100 + 150, bottom = 25 * kSpacingY * 60 / 100 + 150;
        window->Mvpanel1MouseMove(Qt::LeftButton, right, bottom);
        window->Mvpanel1MouseUp(Qt::LeftButton, right, bottom);
        const QPoint at = insideBox(*window, 0);
        window->Mvpanel1MouseDown(Qt::LeftButton, {}, at.x(), at.y());
        window->Mvpanel1MouseMove(Qt::LeftButton, at.x() + 2, at.y() + 2);
        window->Mvpanel1MouseMove(Qt::LeftButton, at.x() + 4, at.y() + 3);
        window->Mvpanel1MouseUp(Qt::LeftButton, at.x() + 4, at.y() + 3);
        paintPending();
        if (window->SelectedCount() != 1000)
            state.SkipWithError(
                ("the area selection took " + std::to_string(window->SelectedCount())).c_str());
    }
    window->ForceClose();
    QCoreApplication::processEvents();
}
BENCHMARK(AreaSelectAndMove)->Unit(benchmark::kMillisecond);

void UndoRelation(benchmark::State &state)
{
    tf_design *window = openWindow(gridModel(2000, 10), 40);
    for (auto _ : state) {
        state.PauseTiming();
        window->SetTool(tf_design::kIdentifying);
        const QPoint from = insideBox(*window, 3), to = insideBox(*window, 1200);
        window->Mvpanel1MouseDown(Qt::LeftButton, {}, from.x(), from.y());
        window->Mvpanel1MouseMove(Qt::LeftButton, to.x(), to.y());
        window->Mvpanel1MouseUp(Qt::LeftButton, to.x(), to.y());
        if (window->UndoName() != "Relation")
            state.SkipWithError("no relation was drawn");
        state.ResumeTiming();
        window->Undo();
        paintPending();
    }
    window->ForceClose();
    QCoreApplication::processEvents();
}
BENCHMARK(UndoRelation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
