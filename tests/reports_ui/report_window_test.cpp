/*
 * Works the report window through its boxes and buttons and then looks at the files and settings
 * it leaves behind. A written report is compared whole with the one the command-line tool makes
 * from the same model and sections, so both ways to a report are held to the same text. The other
 * tests cover a target that can't be written and the choice to keep the ticked sections as
 * defaults.
 */
#include "support/desktop_fixture.h"

#include "core/inifile.h"
#include "reports/reporty.h"
#include "reports/ui/reporty.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

using namespace veltrix;
using veltrix::test::child;

namespace {

// Box i, section name i and bit i of a test row's `sections` belong together, so both arrays must
// keep the same order. Bits 0 to 3 (0x0F) are the summaries, bits 4 to 7 (0xF0) the details.
constexpr const char *kBoxes[] = {"ch_ent_sum", "ch_atr_sum", "ch_rel_sum", "ch_dict_sum",
                                  "ch_ent_det", "ch_atr_det", "ch_rel_det", "ch_dict_det"};
constexpr const char *kSectionNames[] = {"entsum", "atrsum", "relsum", "dictsum",
                                         "entdet", "atrdet", "reldet", "dictdet"};

} // namespace

class ReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void ReportFileEqualsTheCommandLines_data();
    void ReportFileEqualsTheCommandLines();
    void UnwritableFileIsReportedAndTheWindowStaysUsable();
    void ChoicesBecomeDefaultsOnlyWhenAsked_data();
    void ChoicesBecomeDefaultsOnlyWhenAsked();
};

void ReportWindowTest::ReportFileEqualsTheCommandLines_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("sections"); // bit n: section n
    QTest::newRow("shop, settings' defaults") << "shop" << 0x0F;
    QTest::newRow("showcase, every section") << "showcase" << 0xFF;
    QTest::newRow("showcase, details only") << "showcase" << 0xF0;
    QTest::newRow("shop, none") << "shop" << 0;
}

void ReportWindowTest::ReportFileEqualsTheCommandLines()
{
    QFETCH(QString, model);
    QFETCH(int, sections);
    test::DesktopFixture fixture;
    auto project = fixture.example(model.toStdString());
    const std::string ours = (fixture.dir.path() / "window.txt").string();
    const std::string theirs = (fixture.dir.path() / "cli.txt").string();

    reports::Tf_reporty window(*project);
    std::string list;
    for (int i = 0; i < 8; ++i) {
        // Both states are set, because the window opens with some boxes already ticked. For 0xF0
        // the loop clears the first four and builds "entdet,atrdet,reldet,dictdet" for the command
        // line.
        child<QCheckBox>(window, kBoxes[i])->setChecked((sections >> i) & 1);
        if ((sections >> i) & 1)
            list += std::string(list.empty() ? "" : ",") + kSectionNames[i];
    }
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(ours));
    child<QPushButton>(window, "b_run")->click();
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(0));

    const test::CliResult cli =
        test::runCli({"--typesets", test::kDefinitions, "report", test::exampleModel(model.toStdString()),
                      "-o", theirs, "--sections", list});
    QVERIFY2(cli.status == 0, cli.err.c_str());
    // With no section chosen the file must still be created. The next check then wants it empty in
    // that case and filled in the others, so two equally empty reports can't pass for a real one.
    QVERIFY(std::filesystem::exists(ours));
    QCOMPARE(sections == 0, test::readWhole(ours).empty());
    QVERIFY(test::readWhole(ours) == test::readWhole(theirs));
    QVERIFY(child<QPushButton>(window, "b_run")->isEnabled());
}

void ReportWindowTest::UnwritableFileIsReportedAndTheWindowStaysUsable()
{
    test::DesktopFixture fixture;
    auto project = fixture.example("shop");
    reports::Tf_reporty window(*project);
    // The parent folder doesn't exist, so opening the file fails whatever rights the test runs
    // with.
    const std::string missing = (fixture.dir.path() / "no such folder" / "report.txt").string();
    child<QLineEdit>(window, "e_file")->setText(QString::fromStdString(missing));
    child<QPushButton>(window, "b_run")->click();
    QCOMPARE(fixture.reporter.count(core::MessageKind::Error), std::size_t(1));
    QVERIFY(fixture.reporter.entries.front().text.find("no such folder") != std::string::npos);
    // A failed run must leave these controls usable, so that the user can pick another file and
    // try again. The name is passed on as the message to show which one stayed disabled.
    for (const char *control : {"GroupBox1", "sb_file", "b_run", "b_cancel"})
        QVERIFY2(window.findChild<QWidget *>(control)->isEnabled(), control);
}

void ReportWindowTest::ChoicesBecomeDefaultsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("asked");
    QTest::newRow("kept as defaults") << true;
    QTest::newRow("not kept") << false;
}

void ReportWindowTest::ChoicesBecomeDefaultsOnlyWhenAsked()
{
    QFETCH(bool, asked);
    test::DesktopFixture fixture;
    auto project = fixture.example("shop");
    {
        // The inner block destroys the window before the checks, so they see what remains after it
        // has gone.
        reports::Tf_reporty window(*project);
        // The window opens on the settings' choices: the summaries.
        QVERIFY(child<QCheckBox>(window, "ch_ent_sum")->isChecked());
        QVERIFY(!child<QCheckBox>(window, "ch_rel_det")->isChecked());
        // Both changes go against the state the window opened with, one summary off and one detail
        // on, so each setting has to flip when the choices are kept.
        child<QCheckBox>(window, "ch_ent_sum")->setChecked(false);
        child<QCheckBox>(window, "ch_rel_det")->setChecked(true);
        child<QLineEdit>(window, "e_file")->setText(QStringLiteral("orders report.txt"));
        child<QCheckBox>(window, "ch_setasdefault")->setChecked(asked);
        // No report is run: the choices have to be kept even when the window is left through
        // Cancel.
        child<QPushButton>(window, "b_cancel")->click();
    }
    // `asked` doubles as the expected value. When it is true the settings file appears, ent_sum
    // turns false and rel_det true; when it is false no file is written and both keep their
    // opening values.
    QCOMPARE(std::filesystem::exists(fixture.settings.settingsFile), asked);
    QCOMPARE(fixture.settings.ent_sum, !asked);
    QCOMPARE(fixture.settings.rel_det, asked);
    if (asked) {
        const core::IniFile ini = core::IniFile::Load(fixture.settings.settingsFile);
        // The fallback given to each read differs from the expected value, so a key missing from
        // the file fails the test instead of slipping through.
        QCOMPARE(ini.ReadBool("report", "ent sum", true), false);
        QCOMPARE(ini.ReadBool("report", "rel det", false), true);
        QCOMPARE(ini.ReadString("directory", "filereport", ""), std::string("orders report.txt"));
    }
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
