#include "support/desktop_fixture.h"

#include "core/entita.h"
#include "generation/ui/gener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

using namespace veltrix;
using veltrix::test::child;

namespace {

constexpr std::uint16_t kFirebird = 80;

// A model of many small tables, so that a run lasts long enough to be stopped.
std::unique_ptr<core::tprojekt> bigModel(int tables)
{
    auto project = std::make_unique<core::tprojekt>();
    project->InitNewModel(kFirebird);
    for (int t = 0; t < tables; ++t) {
        core::TEntita *table = project->AddEntity();
        table->SetName("Table" + std::to_string(t));
        table->EntTableName = "T_" + std::to_string(t);
        for (int c = 0; c < 4; ++c) {
            auto column = project->attributes.NewItem();
            column->SetName("column_" + std::to_string(c));
            column->AtrColName = "C" + std::to_string(c);
            column->oidEnt = table->OID;
            column->AtrPK = c == 0;
            column->AtrNotNull = c == 0;
            column->oidType = 40;
            project->attributes.Add(std::move(column));
        }
    }
    project->RebuildCaches();
    project->options.fill(true);
    return project;
}

} // namespace

class GenerationWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ControlsFollowTheTypeSetsCapabilities_data();
    void ControlsFollowTheTypeSetsCapabilities();
    void UncheckingTablesDisablesPrimaryKeysButKeepsTheirState();
    void WindowWritesTheScriptTheCommandLineWrites_data();
    void WindowWritesTheScriptTheCommandLineWrites();
    void StopAnsweredYesEndsTheRunWithoutAFile_data();
    void StopAnsweredYesEndsTheRunWithoutAFile();
    void DeclinedModelCheckGeneratesNothingButStoresTheChoices();
    void UnwritableScriptIsReportedAndChoicesStayUnstored();
    void BareScriptNameLandsBesideTheModel();
    void ViewedScriptShowsTheModelsLetters_data();
    void ViewedScriptShowsTheModelsLetters();
};

using Cripple = void (*)(core::TTyp_sady &);

void GenerationWindowTest::ControlsFollowTheTypeSetsCapabilities_data()
{
    QTest::addColumn<void *>("cripple");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("enabled");

    const auto add = [](const char *name, Cripple cripple, core::GenOption stored, const char *control,
                        bool enabled) {
        QTest::newRow(name) << reinterpret_cast<void *>(cripple) << int(stored) << QString(control)
                            << enabled;
    };
    const Cripple none = [](core::TTyp_sady &) {};
    const Cripple noDomains = [](core::TTyp_sady &s) { s.lDomains = false; };
    const Cripple noTriggers = [](core::TTyp_sady &s) { s.Triggers = 0; };
    const Cripple noIntegrity = [](core::TTyp_sady &s) { s.ReferentialIntegrity = 0; };
    const Cripple noPkConstraint = [](core::TTyp_sady &s) { s.lConstraintPK = false; };
    const Cripple noFkConstraint = [](core::TTyp_sady &s) { s.lConstraintFK = false; };
    const Cripple fixedCascade = [](core::TTyp_sady &s) {
        s.DeclaredChoices[core::kParDelCascade] = 0;
        s.DeclaredDefaults[core::kParDelCascade] = 1;
    };
    const Cripple freeCascade = [](core::TTyp_sady &s) { s.DeclaredChoices[core::kParDelCascade] = 1; };
    add("full set keeps domains", none, core::kDomains, "ch_domain", true);
    add("no domains: domains", noDomains, core::kDomains, "ch_domain", false);
    add("no domains: drop domains", noDomains, core::kDropDomains, "ch_dropdomain", false);
    add("no domains: columns name domains", noDomains, core::kDictAsDomain, "ch_DictAsDomain", false);
    add("no triggers: triggers", noTriggers, core::kTriggers, "ch_triggers", false);
    add("no triggers: drop triggers", noTriggers, core::kDropTriggers, "ch_droptrigger", false);
    add("no triggers: user triggers stay", noTriggers, core::kUserTriggers, "ch_triggersuser", true);
    add("no integrity", noIntegrity, core::kRefInteg, "ch_ref_integ", false);
    add("no key constraint", noPkConstraint, core::kPkConstraint, "ch_pkconstraint", false);
    add("no foreign-key constraint", noFkConstraint, core::kFkConstraint, "ch_fkconstraint", false);
    add("fixed declared choice", fixedCascade, core::kParDelCascade, "cb_pardelcasc", false);
    add("free declared choice", freeCascade, core::kParDelCascade, "cb_pardelcasc", true);
}

void GenerationWindowTest::ControlsFollowTheTypeSetsCapabilities()
{
    QFETCH(void *, cripple);
    QFETCH(int, stored);
    QFETCH(QString, control);
    QFETCH(bool, enabled);
    test::DesktopFixture fixture;
    core::TTyp_sady *set = fixture.settings.sady.TypeSetById(kFirebird);
    QVERIFY(set);
    set->lDomains = set->lConstraintPK = set->lConstraintFK = true;
    set->Triggers = set->ReferentialIntegrity = 1;
    reinterpret_cast<Cripple>(cripple)(*set);
    core::tprojekt project;
    project.InitNewModel(kFirebird);
    project.options[static_cast<std::size_t>(stored)] = true;

    gen::Tf_template window(project);
    QWidget *widget = window.findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->isEnabled(), enabled);
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        QCOMPARE(box->isChecked(), enabled); // a feature the set lacks is off whatever was stored
    else
        QCOMPARE(qobject_cast<QComboBox *>(widget)->currentIndex(), 0); // stored true is "declared"
}

void GenerationWindowTest::UncheckingTablesDisablesPrimaryKeysButKeepsTheirState()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("shop");
    project->options[core::kTables] = project->options[core::kPrimaryKeys] = true;
    gen::Tf_template window(*project);
    auto *table = child<QCheckBox>(window, "ch_table");
    auto *pk = child<QCheckBox>(window, "ch_pk");
    QVERIFY(pk->isEnabled());
    table->click();
    QVERIFY(!pk->isEnabled());
    QVERIFY(pk->isChecked());
    QVERIFY(!window.Choices().switches[gen::LTABLEGENER]);
    table->click();
    QVERIFY(pk->isEnabled());
}

void GenerationWindowTest::WindowWritesTheScriptTheCommandLineWrites_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("letterCase");
    QTest::addColumn<bool>("tabs");
    QTest::addColumn<QString>("toggled");
    QTest::newRow("shop as stored") << "shop" << 0 << false << "";
    QTest::newRow("shop upper case with drops") << "shop" << 1 << false << "ch_droptable";
    QTest::newRow("showcase lower case without tabs") << "showcase" << 2 << true << "ch_index";
    QTest::newRow("showcase without tables") << "showcase" << 0 << false << "ch_table";
}

void GenerationWindowTest::WindowWritesTheScriptTheCommandLineWrites()
{
    QFETCH(QString, model);
    QFETCH(int, letterCase);
    QFETCH(bool, tabs);
    QFETCH(QString, toggled);
    test::DesktopFixture fixture;
    auto project = fixture.example(model.toStdString());
    const std::string ours = (fixture.dir.path() / "window.sql").string();
    const std::string theirs = (fixture.dir.path() / "cli.sql").string();

    gen::Tf_template window(*project);
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(ours));
    child<QComboBox>(window, "cb_upper")->setCurrentIndex(letterCase);
    child<QCheckBox>(window, "ch_TabRemove")->setChecked(tabs);
    if (!toggled.isEmpty()) {
        auto *box = child<QCheckBox>(window, toggled.toLatin1().constData());
        QVERIFY(box->isEnabled());
        box->click();
    }
    const gen::GenerationChoices chosen = window.Choices();
    QTest::mouseClick(child<QPushButton>(window, "b_gener"), Qt::LeftButton);
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(0));

    std::vector<std::string> args = {
        "--typesets", test::kDefinitions, "generate", test::exampleModel(model.toStdString()), "-o", theirs};
    for (std::size_t i = 0; i < gen::kSwitchCount; ++i)
        args.insert(args.end(),
                    {"--set", std::string(gen::kSwitchNames[i]) + (chosen.switches[i] ? "=1" : "=0")});
    args.insert(args.end(), {"--case", letterCase == 0 ? "keep" : letterCase == 1 ? "upper" : "lower"});
    if (tabs)
        args.push_back("--tabs");
    const test::CliResult cli = test::runCli(args);
    QVERIFY2(cli.status == 0, cli.err.c_str());
    const std::string script = test::readWhole(ours);
    QVERIFY(!script.empty());
    QVERIFY(script == test::readWhole(theirs));

    // The choices went into the model, which is changed; the letter case is not stored.
    QVERIFY(project->changed);
    QCOMPARE(project->scriptFile, ours);
    const gen::GenerationChoices stored = gen::StoredChoices(*project);
    QVERIFY(stored.switches == chosen.switches);
    QVERIFY(!child<QLabel>(window, "Label1")->text().isEmpty());
    QVERIFY(child<QPushButton>(window, "b_gener")->isEnabled());
    QVERIFY(!child<QPushButton>(window, "b_stop")->isEnabled());
}

void GenerationWindowTest::StopAnsweredYesEndsTheRunWithoutAFile_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("stop confirmed") << true;
    QTest::newRow("stop declined") << false;
}

void GenerationWindowTest::StopAnsweredYesEndsTheRunWithoutAFile()
{
    QFETCH(bool, confirm);
    test::DesktopFixture fixture;
    auto project = bigModel(1000);
    const std::filesystem::path script = fixture.dir.path() / "big.sql";
    gen::Tf_template window(*project);
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(script.string()));
    auto *stop = child<QPushButton>(window, "b_stop");
    auto *progress = child<QProgressBar>(window, "ProgressBar1");
    // The click is queued: it lands only if the run lets the window process events.
    bool queued = false;
    QObject::connect(progress, &QProgressBar::valueChanged, &window, [&](int value) {
        if (value >= 20 && !queued) {
            queued = true;
            QTimer::singleShot(0, stop, [stop] {
                QVERIFY(stop->isEnabled());
                stop->click();
            });
        }
    });
    fixture.reporter.Reply(confirm ? core::Answer::Yes : core::Answer::No);
    project->changed = false;
    child<QPushButton>(window, "b_gener")->click();

    QVERIFY(queued);
    QCOMPARE(fixture.reporter.questions(), std::size_t(1));
    QCOMPARE(std::filesystem::exists(script), !confirm);
    QCOMPARE(project->changed, !confirm);
    QVERIFY(!window.Running());
    QVERIFY(child<QPushButton>(window, "b_gener")->isEnabled());
    QVERIFY(!stop->isEnabled());
    if (!confirm)
        QVERIFY(test::readWhole(script).find("T_999") != std::string::npos);
}

void GenerationWindowTest::DeclinedModelCheckGeneratesNothingButStoresTheChoices()
{
    test::DesktopFixture fixture;
    core::tprojekt project;
    project.InitNewModel(kFirebird);
    project.AddEntity()->SetName("No key"); // an entity without a primary key is a problem
    const std::filesystem::path script = fixture.dir.path() / "checked.sql";
    gen::Tf_template window(project);
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(script.string()));
    child<QCheckBox>(window, "ch_kontrola")->setChecked(true);
    // The problem list opens in the modal text window; close it as it comes.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->objectName() != "f_template")
            modal->close();
    });
    closer.start(20);
    fixture.reporter.Reply(core::Answer::No);
    child<QPushButton>(window, "b_gener")->click();
    QCOMPARE(fixture.reporter.questions(), std::size_t(1));
    QVERIFY(!std::filesystem::exists(script));
    QVERIFY(project.changed);
    QCOMPARE(project.scriptFile, script.string());
}

void GenerationWindowTest::UnwritableScriptIsReportedAndChoicesStayUnstored()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("shop");
    const std::string stored = project->scriptFile;
    const std::string missing = (fixture.dir.path() / "no such folder" / "script.sql").string();
    gen::Tf_template window(*project);
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(missing));
    child<QPushButton>(window, "b_gener")->click();
    QCOMPARE(fixture.reporter.count(core::MessageKind::Error), std::size_t(1));
    QVERIFY(fixture.reporter.entries.front().text.find("no such folder") != std::string::npos);
    QVERIFY(!project->changed);
    QCOMPARE(project->scriptFile, stored);
    QVERIFY(child<QPushButton>(window, "b_gener")->isEnabled());
}

void GenerationWindowTest::BareScriptNameLandsBesideTheModel()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("shop");
    const std::filesystem::path folder = fixture.dir.path() / "m\xc3\xb6"
                                                              "del folder";
    std::filesystem::create_directories(folder);
    project->fileName = (folder / "shop.vtx").string();
    gen::Tf_template window(*project);
    child<QLineEdit>(window, "e_file")->setText(QStringLiteral("out script.sql"));
    child<QPushButton>(window, "b_gener")->click();
    QVERIFY(fixture.reporter.entries.empty());
    QVERIFY(std::filesystem::exists(folder / "out script.sql"));
    QCOMPARE(project->scriptFile, std::string("out script.sql"));
}

void GenerationWindowTest::ViewedScriptShowsTheModelsLetters_data()
{
    QTest::addColumn<int>("typeSet");
    QTest::newRow("Firebird, written in UTF-8") << int(kFirebird);
    QTest::newRow("SQL Server, written in Windows-1250") << 60;
}

void GenerationWindowTest::ViewedScriptShowsTheModelsLetters()
{
    QFETCH(int, typeSet);
    test::DesktopFixture fixture;
    fixture.settings.edit = 0;
    core::tprojekt project;
    project.InitNewModel(static_cast<std::uint16_t>(typeSet));
    core::TEntita *table = project.AddEntity();
    table->SetName("M\xECsto"); // Windows-1250, as model text is
    table->EntTableName = "M\xECsto";
    auto column = project.attributes.NewItem();
    column->SetName("N\xE1zev");
    column->AtrColName = "N\xE1zev";
    column->oidEnt = table->OID;
    column->AtrPK = column->AtrNotNull = true;
    column->oidType = project.typeSet->DefaultType;
    project.attributes.Add(std::move(column));
    project.RebuildCaches();
    project.options.fill(true);
    const std::filesystem::path script = fixture.dir.path() / "letters.sql";
    gen::Tf_template window(project);
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(script.string()));
    child<QPushButton>(window, "b_gener")->click();
    QVERIFY(fixture.reporter.entries.empty());
    // Written as the command line writes it: UTF-8 for Firebird, the code page for SQL Server.
    const std::string bytes = test::readWhole(script);
    QVERIFY(bytes.find(typeSet == kFirebird ? "M\xC4\x9Bsto" : "M\xECsto") != std::string::npos);

    QString shown;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "Tf_texteditor")
            return;
        shown = modal->findChild<QPlainTextEdit *>("memo1")->toPlainText();
        modal->close();
    });
    reader.start(20);
    child<QPushButton>(window, "b_view")->click();
    QVERIFY(fixture.reporter.entries.empty());
    QVERIFY2(shown.contains(QString::fromUtf8("M\u011Bsto")) &&
                 shown.contains(QString::fromUtf8("N\u00E1zev")),
             qPrintable(shown));
}

QTEST_MAIN(GenerationWindowTest)
#include "generation_window_test.moc"
