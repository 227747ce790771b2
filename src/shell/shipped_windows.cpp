// The generation, report, print, script and reverse-engineering windows, put into the hooks
// through which the design window and the main window open them.
#include "shell/shipped_windows.h"

#include "shell/mdi.h"
#include "shell/shell_hooks.h"

#include "catalogs/edit_init_seq.h"
#include "designer/ui/design.h"
#include "designer/ui/design_hooks.h"
#include "generation/ui/gener.h"
#include "generation/ui/prevod_sady.h"
#include "generation/ui/texteditor.h"
#include "reports/ui/reporty.h"
#include "reports/ui/tisk.h"
#include "reverse/ui/revbdeu.h"
#include "reverse/ui/revdirect.h"
#include "reverse/ui/revnatinterb.h"
#include "reverse/ui/revnatmssql.h"
#include "reverse/ui/revnatora.h"
#include "reverse/ui/revodbcmssql.h"
#include "reverse/ui/revodbcora.h"

#include "core/projekt.h"

#include <memory>

namespace veltrix::shell {

namespace {

// The frame a design window lives in: models made by a window it opens are shown there.
Tf_mdimain *frameOf(QWidget &window)
{
    return qobject_cast<Tf_mdimain *>(window.window());
}

// A reader window, modal; each model it builds becomes a new design window of the frame. Reader
// windows delete themselves when closed, so one is never a local object.
template <class Window> void showReader(Tf_mdimain &main, Window *reader)
{
    reader->OnShowProject = [&main](std::unique_ptr<core::tprojekt> project) {
        main.ShowProject(std::move(project));
    };
    reader->exec();
}

template <class Window> void runReader(Tf_mdimain &main)
{
    showReader(main, new Window(&main));
}

// The direct-reader window on one of its readers.
template <const char *Key> void runDirect(Tf_mdimain &main)
{
    showReader(main, new Tf_revDirect(QString::fromLatin1(Key), &main));
}

constexpr char kSqlite[] = "sqlite";
constexpr char kMysql[] = "mysql";
constexpr char kPostgresql[] = "postgresql";

} // namespace

void InstallShippedWindows()
{
    DesignHooks &hooks = designHooks();
    hooks.generation = [](tf_design &window) { gen::ShowGenerationWindow(window.Project(), &window); };
    hooks.conversion = [](tf_design &window) {
        Tf_mdimain *main = frameOf(window);
        gen::ShowConversionWindow(
            window.Project(),
            [main](std::unique_ptr<core::tprojekt> copy) {
                if (main)
                    main->ShowProject(std::move(copy));
            },
            &window);
    };
    hooks.reports = [](tf_design &window) { reports::ShowReportWindow(window.Project(), &window); };
    hooks.print = [](tf_design &window, bool direct) {
        if (direct)
            reports::PrintDiagramDirect(window.Project());
        else
            reports::ShowPrintWindow(window.Project(), &window.View(), &window);
    };
    hooks.showCheckLines = [](tf_design &window, const std::vector<std::string> &lines) {
        gen::ShowTextLines(lines, &window);
    };
    hooks.beforeAfterScripts = [](tf_design &window) { catalogs::EditScripts(window.Project(), &window); };

    ShellHooks &readers = shellHooks();
    // One window serves both access layers of InterBase and Firebird.
    readers.interbaseBde = runReader<Tf_revNatInterb>;
    readers.interbaseNative = runReader<Tf_revNatInterb>;
    readers.paradoxBde = runReader<TfRevBde>;
    readers.mssqlOdbc = runReader<Tf_revOdbcMSSQL>;
    readers.mssqlNative = runReader<Tf_revNatMSSQL>;
    readers.oracleOdbc = runReader<Tf_revOdbcOra>;
    readers.sqlite = runDirect<kSqlite>;
    readers.mysql = runDirect<kMysql>;
    readers.oracleNative = runReader<Tf_revNatOra>;
    readers.postgresql = runDirect<kPostgresql>;
}

} // namespace veltrix::shell
