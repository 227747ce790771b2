#include "core/inifile.h"
#include "core/projekt.h"
#include "core/tglobal.h"
#include "designer/ui/design.h"
#include "designer/ui/design_hooks.h"
#include "generation/typeset_loading.h"
#include "platform/ui/mvpanel.h"
#include "platform/ui/sb.h"
#include "reverse/ui/revdirect.h"
#include "shell/mdi.h"
#include "shell/shell_hooks.h"
#include "shell/shipped_windows.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <fstream>
#include <functional>

using namespace veltrix;

namespace {

const char *const kDesignCommands[] = {"sb_save", "sb_font",  "sb_color", "sp_zoom",  "sb_v_ent", "sb_v_pk",
                                       "sb_v_k",  "sb_v_atr", "sb_v_fyz", "sb_v_ind", "cb1"};
const char *const kDesignActions[] = {"Save1",    "Saveas1",      "Close1",       "Tile1",
                                      "Cascade1", "Arangeicons1", "Minimizeall1", "Closeall1"};
const char *const kPaletteButtons[] = {"sb_nic",        "sb_entita",    "sb_relaceID", "sb_relaceNID",
                                       "sb_relaceinfo", "sb_relacen2n", "sb_razitko",  "sb_freetext"};

template <typename T> T *Find(QObject *owner, const char *name)
{
    T *found = owner->findChild<T *>(name);
    if (!found)
        qFatal("no %s", name);
    return found;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<core::tglobal> m_settings;
    QString m_model;

    std::unique_ptr<Tf_mdimain> window(QStringList arguments = {})
    {
        auto main = std::make_unique<Tf_mdimain>(*m_settings, arguments);
        main->show();
        return main;
    }
    core::IniFile settingsFile() const { return core::IniFile::Load(m_settings->settingsFile); }
    static QList<QPoint> PalettePositions(Tf_mdimain &main)
    {
        QList<QPoint> positions;
        for (const char *name : kPaletteButtons)
            positions.append(Find<QWidget>(&main, name)->pos());
        return positions;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempDir>();
        m_settings = std::make_unique<core::tglobal>();
        m_settings->settingsFile = (m_dir->path() / "trivane.ini").string();
        QCOMPARE(gen::LoadTypeSetFile(VELTRIX_BIN_DIR "/trivane.dfa", m_settings->sady),
                 gen::TypeSetLoad::Loaded);
        core::InstallGlobal(m_settings.get());
        m_model = QString::fromStdString((m_dir->path() / "Shop Model.vtx").string());
        std::filesystem::copy_file(qgetenv("VELTRIX_EXAMPLES").toStdString() + "/shop.vtx",
                                   m_model.toStdString());
    }

    void cleanup()
    {
        designHooks() = DefaultDesignHooks();
        core::InstallGlobal(nullptr);
        m_settings.reset();
        m_dir.reset();
    }

    void everyPublishedComponentIsThere()
    {
        auto main = window();
        for (const char *name : {"Open1",
                                 "New1",
                                 "Save1",
                                 "Saveas1",
                                 "N1",
                                 "Exit1",
                                 "Close1",
                                 "Print1",
                                 "Printsetup1",
                                 "Tiskreportu1",
                                 "Tile1",
                                 "Cascade1",
                                 "Minimizeall1",
                                 "Arangeicons1",
                                 "Closeall1",
                                 "N3",
                                 "Index1",
                                 "About1",
                                 "Context1",
                                 "N5",
                                 "N6",
                                 "N2",
                                 "Nastavenprosted1",
                                 "Interbase45presBDE1",
                                 "N7",
                                 "ParadoxpresBDE1",
                                 "MSSQLpesBDE1",
                                 "MSSQLpesODBC1",
                                 "OraclepesBDEtestovac1",
                                 "OraclepesODBCtestovac1",
                                 "Interbase45pesnativnlinkzkuebn1",
                                 "MSSQLpesnativnlinktestovac1",
                                 "Oraclepesnativnlinktestovac1",
                                 "SQLite1",
                                 "MariaDBMySQL1",
                                 "PostgreSQL1",
                                 "Top1",
                                 "Bottom1",
                                 "Left1",
                                 "Right1",
                                 "Show1",
                                 "Hide1",
                                 "N4",
                                 "Veltrix1"})
            QVERIFY2(main->findChild<QAction *>(name), name);
        for (const char *name :
             {"Files1", "Windows1", "Help1", "Reverseengineering1", "PopupMenu1", "TrayMenu"})
            QVERIFY2(main->findChild<QMenu *>(name), name);
        for (const char *name :
             {"sb_new",          "sb_open",    "sb_save",   "sb_print",  "sb_end",       "sb_dictionary",
              "sb_razitko_edit", "sb_options", "sb_align1", "sb_align2", "sb_align3",    "sb_align4",
              "sb_gener",        "sb_tree",    "sb_check",  "sb_help",   "sb_submodels", "sb_v_ent",
              "sb_v_pk",         "sb_v_k",     "sb_v_atr",  "sb_v_fyz",  "sb_v_ind",     "sb_font",
              "sb_color",        "sb_cut",     "sb_copy",   "sb_paste",  "SpeedButton1"})
            QVERIFY2(Find<QToolBar>(main.get(), "Panel1")->findChild<QToolButton *>(name), name);
        for (const char *name : kPaletteButtons)
            QVERIFY2(Find<QWidget>(main.get(), "Panel2")->findChild<QToolButton *>(name), name);
        for (const char *name :
             {"sb_entita", "sb_relaceID", "sb_relaceNID", "sb_relacen2n", "sb_razitko", "sb_freetext"})
            QVERIFY2(main->findChild<TMarkButton *>(name), name);
        for (const char *name : {"sp_zoom", "cb1", "StatusBar1", "OpenDialog1", "FontDialog1", "PrintDialog1",
                                 "PrinterSetupDialog1", "ColorDialog1", "MainMenu1"})
            QVERIFY2(main->findChild<QWidget *>(name), name);
        for (const char *name : {"Timer1", "RxTrayIcon1", "FormStorage1"})
            QVERIFY2(main->findChild<QObject *>(name), name);
    }

    void withoutDesignWindowItsCommandsAreOff()
    {
        auto main = window();
        main->UpdateCommandStates();
        for (const char *name : kDesignCommands)
            QVERIFY2(!Find<QWidget>(main.get(), name)->isEnabled(), name);
        for (const char *name : kDesignActions)
            QVERIFY2(!Find<QAction>(main.get(), name)->isEnabled(), name);
        for (const char *name : kPaletteButtons)
            QVERIFY2(!Find<QWidget>(main.get(), name)->isEnabled(), name);
        for (const char *name : {"sb_align1", "sb_copy", "sb_cut", "sb_paste", "sb_dictionary", "sb_gener"})
            QVERIFY2(!Find<QWidget>(main.get(), name)->isEnabled(), name);
        QCOMPARE(Find<QComboBox>(main.get(), "cb1")->count(), 0);
        QVERIFY(Find<QAction>(main.get(), "New1")->isEnabled());
        QVERIFY(Find<QWidget>(main.get(), "sb_open")->isEnabled());
        QCOMPARE(main->windowTitle(), QString("Veltrix"));
    }

    void directReaderItemsFollowTheirHooks()
    {
        auto main = window();
        int opened = 0;
        shellHooks().sqlite = [&opened](Tf_mdimain &) { ++opened; };
        main->UpdateCommandStates();
        QVERIFY(Find<QAction>(main.get(), "SQLite1")->isEnabled());
        QVERIFY(!Find<QAction>(main.get(), "MariaDBMySQL1")->isEnabled());
        QVERIFY(!Find<QAction>(main.get(), "PostgreSQL1")->isEnabled());
        Find<QAction>(main.get(), "SQLite1")->trigger();
        QCOMPARE(opened, 1);
        shellHooks() = ShellHooks();
        main->UpdateCommandStates();
        QVERIFY(!Find<QAction>(main.get(), "SQLite1")->isEnabled());
    }

    void withDesignWindowItsCommandsFollowIt()
    {
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        main->UpdateCommandStates();
        for (const char *name : kDesignCommands)
            QVERIFY2(Find<QWidget>(main.get(), name)->isEnabled(), name);
        for (const char *name : kDesignActions)
            QVERIFY2(Find<QAction>(main.get(), name)->isEnabled(), name);
        for (const char *name : kPaletteButtons)
            QVERIFY2(Find<QWidget>(main.get(), name)->isEnabled(), name);

        auto *cb1 = Find<QComboBox>(main.get(), "cb1");
        QCOMPARE(cb1->count(), design->Project().submodels.Count());
        QVERIFY(cb1->currentIndex() >= 0);
        QCOMPARE(Find<QSpinBox>(main.get(), "sp_zoom")->value(), design->Zoom());
        const int depth = design->DisplayDepth();
        const char *const depthButtons[] = {"sb_v_ent", "sb_v_pk", "sb_v_k", "sb_v_atr"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Find<QToolButton>(main.get(), depthButtons[i])->isChecked(), i == depth);

        // Commands carried out by windows of their own follow the installed windows.
        QVERIFY(!Find<QWidget>(main.get(), "sb_gener")->isEnabled());
        designHooks().generation = [](tf_design &) {};
        main->UpdateCommandStates();
        QVERIFY(Find<QWidget>(main.get(), "sb_gener")->isEnabled());

        // Nothing is selected after opening: alignment, copy and cut are off.
        QVERIFY(!Find<QWidget>(main.get(), "sb_align1")->isEnabled());
        QVERIFY(!Find<QWidget>(main.get(), "sb_copy")->isEnabled());
        QVERIFY(!Find<QWidget>(main.get(), "sb_paste")->isEnabled());
        design->SelectAll();
        main->UpdateCommandStates();
        QVERIFY(Find<QWidget>(main.get(), "sb_align1")->isEnabled());
        QVERIFY(Find<QWidget>(main.get(), "sb_copy")->isEnabled());
        Find<QToolButton>(main.get(), "sb_copy")->click();
        QVERIFY(Find<QWidget>(main.get(), "sb_paste")->isEnabled());
    }

    void displayButtonsDriveTheDesign()
    {
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        Find<QToolButton>(main.get(), "sb_v_atr")->click();
        QCOMPARE(design->DisplayDepth(), 3);
        Find<QToolButton>(main.get(), "sb_v_ent")->click();
        QCOMPARE(design->DisplayDepth(), 0);
        QVERIFY(Find<QToolButton>(main.get(), "sb_v_ent")->isChecked());
        QVERIFY(!Find<QToolButton>(main.get(), "sb_v_atr")->isChecked());
        const bool physical = design->PhysicalView();
        Find<QToolButton>(main.get(), "sb_v_fyz")->click();
        QCOMPARE(design->PhysicalView(), !physical);
        QCOMPARE(Find<QToolButton>(main.get(), "sb_v_fyz")->isChecked(), !physical);
        Find<QSpinBox>(main.get(), "sp_zoom")->setValue(70);
        QCOMPARE(design->Zoom(), 70);
    }

    void closingDesignWindowsTurnsTheirCommandsOff()
    {
        auto main = window();
        const QString second = m_model + ".second.vtx";
        QVERIFY(QFile::copy(m_model, second));
        QVERIFY(main->OpenModel(m_model));
        tf_design *last = main->OpenModel(second);
        QVERIFY(last);
        const auto menus = main->menuBar()->actions().size();
        Find<QAction>(main.get(), "Close1")->trigger();
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        QVERIFY(main->ActiveDesign());
        QVERIFY(main->ActiveDesign() != last);
        QCOMPARE(main->menuBar()->actions().size(), menus);
        Find<QAction>(main.get(), "Closeall1")->trigger();
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());
        main->UpdateCommandStates();
        QVERIFY(!Find<QWidget>(main.get(), "sb_save")->isEnabled());
        QVERIFY(!Find<QWidget>(main.get(), "sb_entita")->isEnabled());
        QCOMPARE(main->windowTitle(), QString("Veltrix"));
        // Only the program's own menus are left.
        QCOMPARE(main->menuBar()->actions().size(), 4);
    }

    void titleShowsTheFileAndUnsavedMark()
    {
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        main->UpdateCommandStates();
        QVERIFY(main->windowTitle().startsWith("Shop Model.vtx"));
        QVERIFY(!main->isWindowModified());
        design->Project().changed = true;
        main->UpdateCommandStates();
        QVERIFY(main->isWindowModified());
    }

    void accentedFileNameOpensAndIsRemembered()
    {
        const QString accented =
            QString::fromStdString((m_dir->path() / "").string()) + QString::fromUtf8("Objednávky ž.vtx");
        QVERIFY(QFile::copy(m_model, accented));
        {
            auto main = window();
            QVERIFY(main->OpenModel(accented));
            main->UpdateCommandStates();
            QVERIFY(main->windowTitle().startsWith(QString::fromUtf8("Objednávky ž.vtx")));
            main->close();
        }
        auto main = window();
        QVERIFY(Find<QMenu>(main.get(), "Reopen1")->actions().value(0)->text().endsWith(accented));
    }

    void paletteButtonsChooseTools()
    {
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        auto *entity = Find<TMarkButton>(main.get(), "sb_entita");
        QTest::mouseClick(entity, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(design->CurrentTool(), int(tf_design::kEntity));
        QVERIFY(design->Sticky());
        QVERIFY(entity->Marked());
        QVERIFY(entity->isChecked());

        QTest::mouseClick(entity, Qt::LeftButton);
        QVERIFY(!entity->Marked());
        QVERIFY(!design->Sticky());

        QTest::mouseClick(Find<QToolButton>(main.get(), "sb_relaceinfo"), Qt::LeftButton);
        QCOMPARE(design->CurrentTool(), int(tf_design::kInformative));
        // The design window's own change of tool presses the palette button.
        design->SetTool(tf_design::kFreeText);
        main->UpdateCommandStates();
        QVERIFY(Find<QToolButton>(main.get(), "sb_freetext")->isChecked());
        QVERIFY(!Find<QToolButton>(main.get(), "sb_relaceinfo")->isChecked());
    }

    void paletteAtLeftFromTheSettings()
    {
        m_settings->toolbarpos = 3;
        QList<QPoint> designed;
        {
            m_settings->toolbarpos = 1;
            auto plain = window();
            designed = PalettePositions(*plain);
        }
        std::filesystem::remove(m_settings->settingsFile);
        m_settings->toolbarpos = 3;
        auto main = window();
        auto *bar = Find<QToolBar>(main.get(), "PaletteBar");
        QCOMPARE(main->toolBarArea(bar), Qt::LeftToolBarArea);
        const QList<QPoint> now = PalettePositions(*main);
        for (int i = 0; i < now.size(); ++i)
            QCOMPARE(now[i], designed[i].transposed());
        QVERIFY(Find<QAction>(main.get(), "Left1")->isChecked());
        QVERIFY(!Find<QAction>(main.get(), "Top1")->isChecked());
        QCOMPARE(settingsFile().ReadInteger("desktop", "toolbarpos", 0), 3);
    }

    void paletteMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("exchanged");
        QTest::newRow("right to left keeps the coordinates")
            << 4 << "Left1" << int(Qt::LeftToolBarArea) << false;
        QTest::newRow("top to bottom keeps them") << 1 << "Bottom1" << int(Qt::BottomToolBarArea) << false;
        QTest::newRow("top to right exchanges them") << 1 << "Right1" << int(Qt::RightToolBarArea) << true;
        QTest::newRow("left to top exchanges them") << 3 << "Top1" << int(Qt::TopToolBarArea) << true;
        QTest::newRow("the same position does nothing")
            << 2 << "Bottom1" << int(Qt::BottomToolBarArea) << false;
    }

    void paletteMoves()
    {
        QFETCH(int, from);
        QFETCH(QString, item);
        QFETCH(int, area);
        QFETCH(bool, exchanged);
        m_settings->toolbarpos = static_cast<std::uint8_t>(from);
        auto main = window();
        const QList<QPoint> before = PalettePositions(*main);
        Find<QAction>(main.get(), item.toLatin1().constData())->trigger();
        QCOMPARE(int(main->toolBarArea(Find<QToolBar>(main.get(), "PaletteBar"))), area);
        const QList<QPoint> after = PalettePositions(*main);
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(after[i], exchanged ? before[i].transposed() : before[i]);
        QVERIFY(Find<QAction>(main.get(), item.toLatin1().constData())->isChecked());
        QCOMPARE(settingsFile().ReadInteger("desktop", "toolbarpos", 0), main->PalettePosition());
    }

    void ctrlWheelZoomsWithinLimits_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("once");
        QTest::addColumn<int>("twice");
        QTest::newRow("in at 135") << 135 << 120 << 140 << 140;
        QTest::newRow("out at 15") << 15 << -120 << 10 << 10;
        QTest::newRow("in at 100") << 100 << 120 << 110 << 120;
    }

    void ctrlWheelZoomsWithinLimits()
    {
        QFETCH(int, zoom);
        QFETCH(int, delta);
        QFETCH(int, once);
        QFETCH(int, twice);
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        design->SetZoom(zoom);
        QVERIFY(main->FormMouseWheel(Qt::ControlModifier, Qt::NoButton, delta));
        QCOMPARE(design->Zoom(), once);
        QCOMPARE(Find<QSpinBox>(main.get(), "sp_zoom")->value(), once);
        // A real wheel event over the diagram takes the same way.
        QWidget *target = design->Panel();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QCOMPARE(design->Zoom(), twice);
    }

    void plainWheelScrollsTheDiagram()
    {
        auto main = window();
        tf_design *design = main->OpenModel(m_model);
        QVERIFY(design);
        QScrollBar *vertical = Find<QScrollArea>(design, "ScrollBox1")->verticalScrollBar();
        QVERIFY(vertical->maximum() > 400);
        QVERIFY(main->FormMouseWheel(Qt::NoModifier, Qt::NoButton, -120));
        QCOMPARE(vertical->value(), 120);
        QVERIFY(main->FormMouseWheel(Qt::NoModifier, Qt::NoButton, 360));
        QCOMPARE(vertical->value(), 0);
        // Other combinations are taken and do nothing.
        const int zoom = design->Zoom();
        QVERIFY(main->FormMouseWheel(Qt::ShiftModifier, Qt::NoButton, -120));
        QVERIFY(main->FormMouseWheel(Qt::NoModifier, Qt::LeftButton, -120));
        QCOMPARE(vertical->value(), 0);
        QCOMPARE(design->Zoom(), zoom);
    }

    void automationStartStaysHiddenBehindTheTrayIcon()
    {
        Tf_mdimain main(*m_settings, {}, true);
        QVERIFY(!main.isVisible());
        QVERIFY(Find<QSystemTrayIcon>(&main, "RxTrayIcon1")->isVisible());
        Find<QAction>(&main, "Show1")->trigger();
        QVERIFY(main.isVisible());
        Find<QAction>(&main, "Hide1")->trigger();
        QVERIFY(!main.isVisible());
        auto normal = window();
        QVERIFY(!Find<QSystemTrayIcon>(normal.get(), "RxTrayIcon1")->isVisible());
    }

    void reverseCommandsOpenTheirReaderWindows()
    {
        shell::InstallShippedWindows();
        auto main = window();
        main->UpdateCommandStates();
        const struct
        {
            const char *action;
            const char *window;
        } cases[] = {{"MSSQLpesODBC1", "Tf_revOdbcMSSQL"},
                     {"MSSQLpesnativnlinktestovac1", "Tf_revNatMSSQL"},
                     {"OraclepesODBCtestovac1", "Tf_revOdbcOra"},
                     {"Oraclepesnativnlinktestovac1", "Tf_revNatOra"}};
        for (const auto &c : cases) {
            QAction *command = Find<QAction>(main.get(), c.action);
            QVERIFY2(command->isEnabled(), c.action);
            QString shown;
            // The reader is looked for until it shows, then closed.
            std::function<void()> closeReader = [&] {
                QWidget *reader = QApplication::activeModalWidget();
                if (!reader)
                    return QTimer::singleShot(10, closeReader);
                shown = QString::fromLatin1(reader->metaObject()->className());
                reader->close();
            };
            QTimer::singleShot(0, closeReader);
            command->trigger();
            QCOMPARE(shown, QString::fromLatin1(c.window));
        }
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
        shellHooks() = ShellHooks();
    }

    void wheelWithoutDesignIsLeftAlone()
    {
        auto main = window();
        QVERIFY(!main->FormMouseWheel(Qt::ControlModifier, Qt::NoButton, 120));
    }

    void directReadersOpenFromTheirMenuItems()
    {
        shell::InstallShippedWindows();
        auto main = window();
        main->UpdateCommandStates();
        for (const auto &[item, key] :
             {std::pair{"SQLite1", "sqlite"}, {"MariaDBMySQL1", "mysql"}, {"PostgreSQL1", "postgresql"}}) {
            auto *action = Find<QAction>(main.get(), item);
            QVERIFY2(action->isEnabled(), item);
            QString opened;
            QTimer::singleShot(0, [&opened] {
                if (auto *reader = qobject_cast<Tf_revDirect *>(QApplication::activeModalWidget())) {
                    opened = reader->ReaderKey();
                    reader->close();
                }
            });
            action->trigger();
            QCOMPARE(opened, QString::fromLatin1(key));
        }
        shellHooks() = ShellHooks{};
        designHooks() = DesignHooks{};
    }

    void newModelCancelledMakesNothing()
    {
        auto main = window();
        QTimer::singleShot(0, [] {
            QWidget *chooser = QApplication::activeModalWidget();
            QVERIFY(chooser && chooser->objectName() == "Tf_vyber_cil_datab");
            chooser->findChild<QPushButton *>("b_cancel")->click();
        });
        QCOMPARE(main->NewModel(0), nullptr);
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    void newModelWithATypeSet()
    {
        auto main = window();
        const auto *set = m_settings->sady.Items(0);
        tf_design *design = main->NewModel(static_cast<std::uint16_t>(set->OID));
        QVERIFY(design);
        QCOMPARE(main->ActiveDesign(), design);
        QCOMPARE(design->Project().typeSet, set);
    }

    void projectBuiltElsewhereGetsAWindow()
    {
        auto main = window();
        auto project = std::make_unique<core::tprojekt>();
        project->InitNewModel(static_cast<std::uint16_t>(m_settings->sady.Items(0)->OID));
        core::tprojekt *made = project.get();
        tf_design *design = main->ShowProject(std::move(project));
        QVERIFY(design);
        QCOMPARE(&design->Project(), made);
        QCOMPARE(main->ActiveDesign(), design);
        QVERIFY(Find<QWidget>(main.get(), "sb_save")->isEnabled());
    }

    void firstTickHandlesTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("errors");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << QStringList{} << 0 << 0 << "";
        QTest::newRow("a model") << QStringList{"MODEL"} << 1 << 0 << "";
        QTest::newRow("no such file") << QStringList{"/no/such/model.vtx"} << 0 << 0 << "";
        QTest::newRow("automation switch") << QStringList{"-AUTOMATION"} << 0 << 0 << "";
        QTest::newRow("damaged model") << QStringList{"DAMAGED"} << 0 << 1 << "damaged.vtx";
        QTest::newRow("unknown switch") << QStringList{"/X", "MODEL"} << 0 << 1 << "/X";
        QTest::newRow("three arguments")
            << QStringList{"-P", "MODEL", "more"} << 0 << 1 << "number of arguments";
        QTest::newRow("print-to") << QStringList{"-PT", "MODEL", "a", "b", "c"} << 0 << 0 << "";
    }

    void firstTickHandlesTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, windows);
        QFETCH(int, errors);
        QFETCH(QString, message);
        const QString damaged = QString::fromStdString((m_dir->path() / "damaged.vtx").string());
        std::ofstream(damaged.toStdString()) << "not a model at all";
        arguments.replaceInStrings("MODEL", m_model);
        arguments.replaceInStrings("DAMAGED", damaged);
        test::RecordingReporter reporter;
        auto main = window(arguments);
        QVERIFY(!main->StartDone());
        main->Timer1Timer();
        QVERIFY(main->StartDone());
        main->Timer1Timer();
        QCOMPARE(main->MdiArea()->subWindowList().size(), windows);
        QCOMPARE(int(reporter.count(core::MessageKind::Error)), errors);
        if (errors > 0)
            QVERIFY(QString::fromStdString(reporter.entries[0].text).contains(message));
        QVERIFY(main->isVisible());
    }

    void printSwitchPrintsAndEnds()
    {
        bool printed = false, direct = false;
        designHooks().print = [&](tf_design &, bool isDirect) {
            printed = true;
            direct = isDirect;
        };
        auto main = window({"-p", m_model});
        QSignalSpy ending(main.get(), &Tf_mdimain::terminateRequested);
        main->Timer1Timer();
        QVERIFY(printed);
        QVERIFY(direct);
        QCOMPARE(ending.count(), 1);
        QVERIFY(!main->isVisible());
    }

    void printSwitchWithAModelThatCannotOpenStays()
    {
        bool printed = false;
        designHooks().print = [&](tf_design &, bool) { printed = true; };
        test::RecordingReporter reporter;
        auto main = window({"/P", m_model + ".missing"});
        main->Timer1Timer();
        QVERIFY(!printed);
        QVERIFY(main->isVisible());
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
    }

    void missingDefinitionsShowTheSettingsAndEnd()
    {
        m_settings->typeSetFileMissing = true;
        auto main = window({m_model});
        QSignalSpy ending(main.get(), &Tf_mdimain::terminateRequested);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            QWidget *config = QApplication::activeModalWidget();
            shown = config ? config->objectName() : QString();
            if (config)
                config->findChild<QPushButton *>("b_cancel")->click();
        });
        main->Timer1Timer();
        QCOMPARE(shown, QString("Tf_config"));
        QCOMPARE(ending.count(), 1);
        QVERIFY(main->MdiArea()->subWindowList().isEmpty());
        QVERIFY(!main->isVisible());
    }

    void recentFilesAndPlacementOutliveTheWindow()
    {
        {
            auto main = window();
            QVERIFY(main->OpenModel(m_model));
            main->setGeometry(40, 50, 900, 640);
            main->close();
        }
        auto main = window();
        QMenu *recent = Find<QMenu>(main.get(), "Reopen1");
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(recent->actions()[0]->text().endsWith(m_model));
        QCOMPARE(main->geometry().size(), QSize(900, 640));
        recent->actions()[0]->trigger();
        QVERIFY(main->ActiveDesign());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mdimain.moc"
