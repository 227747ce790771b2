/*
 * Checks the project stamp form, its two buttons that distribute settings over the model, and the
 * free text editor. Each test opens a form on a fresh EditorModel, changes controls by object name
 * and clicks a button. It then compares the project's fields or a text dump of the model taken
 * beforehand. Questions the forms ask are answered from replies queued on the reporter, so these
 * must be queued before the click that triggers them.
 */
#include "editor_fixture.h"
#include "editors/editor_support.h"
#include "editors/freetext_edit.h"
#include "editors/razitko.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QtTest>

using namespace veltrix;
using namespace veltrix::test;
using core::Answer;

// Needed so that a test table can hold a vector of answers as a column and QFETCH can read it
// back. The macro has to stand at global scope, ahead of the first use of the type.
Q_DECLARE_METATYPE(std::vector<core::Answer>)

class RazitkoTest : public QObject
{
    Q_OBJECT

private slots:
    void okStoresTheStampAndTheProjectDefaultsButNeverTheDates()
    {
        EditorModel model;
        // A known creation time with a fraction, so that a save that went through the date text
        // and lost the time of day would show up.
        model.project->stamp.Created = 45000.5;
        const double modified = model.project->stamp.Modified;
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        QCOMPARE(Control<QLineEdit>(form, "e_platforma")->text(), QString("Test SQL"));
        QCOMPARE(Control<QLineEdit>(form, "e_projekt")->text(), QString("Shop"));
        QVERIFY(!Control<QLineEdit>(form, "e_created")->text().isEmpty());
        // Both date fields accept text, but OK must ignore it; the stamp is compared with the
        // earlier values below.
        Control<QLineEdit>(form, "e_created")->setText("1.1.2000");
        Control<QLineEdit>(form, "e_modified")->setText("1.1.2000");
        Control<QLineEdit>(form, "e_autor")->setText(QString::fromUtf8("Anežka"));
        Control<QSpinBox>(form, "se_zoom")->setValue(150);
        Control<QCheckBox>(form, "ch_shadowed")->setChecked(true);
        Control<QComboBox>(form, "c_synchronizace")->setCurrentIndex(2);
        Control<editors::TRadioGroup>(form, "ch_typ_zobrazeni")->SetItemIndex(1);
        Control<QLineEdit>(form, "e_rulecolname")->setText("c_%atrname%");
        form.SetPanelColour(0x00FF00);
        // Cleared right before the click, so that a true value afterwards can only come from OK.
        model.project->changed = false;
        Click(form, "b_ok");
        QVERIFY(form.confirmed() && model.project->changed);
        const core::tprojekt &project = *model.project;
        // The name is entered as Unicode but stored in a single-byte encoding, where ž is the one
        // byte 9E instead of two UTF-8 bytes. The escape ends before the k, which is not a hex
        // digit.
        QCOMPARE(project.stamp.Author, std::string("Ane\x9Eka"));
        QCOMPARE(project.stamp.Created, 45000.5);
        QCOMPARE(project.stamp.Modified, modified);
        QCOMPARE(int(project.zoom), 150);
        QVERIFY(project.shadowed);
        QCOMPARE(int(project.synchronisationMode), 2);
        QCOMPARE(int(project.displayDepth), 1);
        QCOMPARE(project.columnNameRule, std::string("c_%atrname%"));
        QCOMPARE(project.colour, 0x00FF00);
    }

    void zoomAboveAByteIsRefused()
    {
        EditorModel model;
        const std::string before = model.dump();
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        // 256 is the first value that does not fit a byte and would wrap to 0 if it were just
        // cast. QSpinBox clamps setValue to its range, so the box must allow 256 for the check on
        // OK to be reached.
        Control<QSpinBox>(form, "se_zoom")->setValue(256);
        // A valid change next to the bad zoom shows that a refused OK stores nothing at all, not
        // just that it skips the zoom.
        Control<QLineEdit>(form, "e_ruletablename")->setText("T_%entname%");
        Click(form, "b_ok");
        QVERIFY(model.errors().find("255") != std::string::npos);
        QVERIFY(form.isVisible() && !form.confirmed());
        QCOMPARE(model.dump(), before);
        QCOMPARE(model.project->tableNameRule, std::string("%entname%"));
    }

    void cancelLeavesTheProjectAndAsksOnlyForStampChanges_data()
    {
        QTest::addColumn<bool>("stampChanged");
        QTest::newRow("zoom and rules only") << false;
        QTest::newRow("stamp text too") << true;
    }
    void cancelLeavesTheProjectAndAsksOnlyForStampChanges()
    {
        QFETCH(bool, stampChanged);
        EditorModel model;
        // Queued for both rows, but used only when the stamp text changed. Yes lets the form close
        // without saving.
        model.reporter().Reply(Answer::Yes);
        const std::string before = model.dump();
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        Control<QSpinBox>(form, "se_zoom")->setValue(50);
        Control<QLineEdit>(form, "e_ruletablename")->setText("T_%entname%");
        if (stampChanged)
            Control<QPlainTextEdit>(form, "m_poznamka")->setPlainText("draft");
        Click(form, "b_cancel");
        QVERIFY(!form.isVisible());
        QCOMPARE(model.reporter().questions(), std::size_t(stampChanged ? 1 : 0));
        QCOMPARE(model.dump(), before);
        // Zoom and the table rule are compared on their own, so the result does not depend on the
        // dump covering them.
        QVERIFY(model.project->zoom != 50);
        QCOMPARE(model.project->tableNameRule, std::string("%entname%"));
    }

    void rulesTakeTheSettingsDefaults()
    {
        EditorModel model;
        // Only the table rule differs from its default. The button must therefore bring back this
        // value for tables and the untouched %atrname% for columns.
        model.fixture.settings.ruletablename = "TB_%entname%";
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        Control<QLineEdit>(form, "e_ruletablename")->setText("x");
        Click(form, "b_ruleDefault");
        QCOMPARE(Control<QLineEdit>(form, "e_ruletablename")->text(), QString("TB_%entname%"));
        QCOMPARE(Control<QLineEdit>(form, "e_rulecolname")->text(), QString("%atrname%"));
    }

    void storageDistributionFollowsTheAnswers_data()
    {
        QTest::addColumn<std::vector<Answer>>("answers");
        QTest::addColumn<QString>("given"); // per entity: 1 given the lines, 0 left
        // The first answer accepts the general warning and the later ones apply to single
        // entities. All settles the current entity and those after it, so two answers cover both
        // entities.
        QTest::newRow("all") << std::vector<Answer>{Answer::Yes, Answer::All} << "11";
        QTest::newRow("yes then cancel")
            << std::vector<Answer>{Answer::Yes, Answer::Yes, Answer::Cancel} << "10";
        QTest::newRow("no then yes") << std::vector<Answer>{Answer::Yes, Answer::No, Answer::Yes} << "01";
        QTest::newRow("warning declined") << std::vector<Answer>{Answer::No} << "00";
    }
    void storageDistributionFollowsTheAnswers()
    {
        QFETCH(std::vector<Answer>, answers);
        QFETCH(QString, given);
        EditorModel model;
        for (Answer answer : answers)
            model.reporter().Reply(answer);
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        Control<QPlainTextEdit>(form, "m_storage")->setPlainText("TABLESPACE data\nLOGGING");
        Click(form, "b_setstorage");
        // The counts must match exactly: every queued reply was used and no further question was
        // asked.
        QCOMPARE(model.reporter().questions(), answers.size());
        for (int i = 0; i < 2; ++i) {
            const core::StringList &storage = model.project->entities.Items(i)->Storage;
            // The text is split at line breaks into one list entry per line. An entity marked 0
            // must not hold these lines.
            QCOMPARE(storage == (core::StringList{"TABLESPACE data", "LOGGING"}), given[i] == '1');
        }
    }

    void foreignKeyNameDistribution()
    {
        EditorModel model;
        model.reporter().Reply(Answer::Yes);
        model.reporter().Reply(Answer::All);
        Tf_razitko form(*model.project, model.project->stamp);
        form.show();
        // The placeholder is stored as typed in each relation and is not replaced by the
        // relation's name at this point.
        Control<QLineEdit>(form, "e_relfname")->setText("FK_%RELNAME%_X");
        Click(form, "SpeedButton1");
        QCOMPARE(model.project->relations.Items(0)->ForeignKeyName, std::string("FK_%RELNAME%_X"));
    }

    void freeTextOkAndCancel_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("questions");
        QTest::newRow("ok") << true << true << 0;
        QTest::newRow("cancel changed") << true << false << 1;
        QTest::newRow("cancel untouched") << false << false << 0;
    }
    void freeTextOkAndCancel()
    {
        QFETCH(bool, edit);
        QFETCH(bool, ok);
        QFETCH(int, questions);
        EditorModel model;
        model.reporter().Reply(Answer::Yes);
        core::TFreetext *text = model.project->freeTexts.Items(0);
        // The trailing empty line matters for the untouched row: loading it into the editor and
        // reading it back must not look like a change, or cancel would ask.
        text->Lines = {"Orders are never deleted.", ""};
        const std::string before = model.dump();
        Tf_freetext_edit form(*model.project, *text);
        form.show();
        if (edit)
            Control<QPlainTextEdit>(form, "Memo1")->setPlainText("One\nTwo");
        Click(form, ok ? "b_ok" : "b_cancel");
        QVERIFY(!form.isVisible());
        // A question is expected only for cancel after an edit. OK saves without asking, and an
        // untouched form closes silently.
        QCOMPARE(model.reporter().questions(), std::size_t(questions));
        if (ok)
            QCOMPARE(text->Lines, (core::StringList{"One", "Two"}));
        else
            QCOMPARE(model.dump(), before);
    }
};

QTEST_MAIN(RazitkoTest)
#include "razitko_test.moc"
