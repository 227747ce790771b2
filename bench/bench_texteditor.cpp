// The SQL text window on a long generated script: loading it, highlighting it all and scrolling
// from top to bottom must stay quick enough for the window not to stall.
#include "generation/ui/sql_highlighter.h"
#include "generation/ui/texteditor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace veltrix;

namespace {

core::StringList Script(int lines)
{
    core::StringList script;
    script.reserve(std::size_t(lines));
    for (int i = 0; script.size() < std::size_t(lines); ++i) {
        const std::string n = std::to_string(i);
        for (const std::string &line : std::initializer_list<std::string>{
                 "/* Table T" + n + " */", "create table T" + n + " (", "  ID integer not null, -- key",
                 "  NAME varchar(40) default 'none' check (NAME is not null),",
                 "  constraint PK_T" + n + " primary key (ID)", ");",
                 "create unique index IX_T" + n + " on T" + n + " (NAME);", ""})
            if (script.size() < std::size_t(lines))
                script.push_back(line);
    }
    return script;
}

void BM_OpenAndHighlight(benchmark::State &state)
{
    const core::StringList script = Script(int(state.range(0)));
    for (auto _ : state) {
        gen::Tf_texteditor editor;
        editor.SetLines(script);
        // Highlighting runs on the first event-loop turn; force it here to time it.
        if (auto *highlighter = editor.memo1->document()->findChild<gen::SqlHighlighter *>())
            highlighter->rehighlight();
        benchmark::DoNotOptimize(editor.memo1->document()->blockCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenAndHighlight)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ScrollThrough(benchmark::State &state)
{
    gen::Tf_texteditor editor;
    editor.resize(800, 600);
    editor.show();
    editor.SetLines(Script(int(state.range(0))));
    QApplication::processEvents();
    QScrollBar *bar = editor.memo1->verticalScrollBar();
    for (auto _ : state) {
        for (int value = bar->minimum(); value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            editor.memo1->viewport()->repaint();
        }
    }
}
BENCHMARK(BM_ScrollThrough)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
