/*
 * Exercises the relation editor and the small preview it paints. Most tests open Tf_relace_edit on
 * the model's first relation, pick radio items with real mouse clicks and then check the controls,
 * the stored relation or a dump of the whole model. One test calls PaintRelationPreview directly
 * with a recording canvas, so the drawing can be counted without a window, and another compares
 * images of the panel inside the form.
 */
#include "editor_fixture.h"
#include "editors/editor_support.h"
#include "editors/relace_edit.h"
#include "editors/relation_preview.h"
#include "platform/recording_canvas.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/mvpanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace veltrix;
using namespace veltrix::test;
using editors::TRadioGroup;
using Kind = platform::RecordedOp::Kind;

namespace {

// Clicks the radio button at the zero-based index instead of setting the value, so the form reacts
// as it would to a user. The form should be shown first, and the item must be enabled to receive
// the click.
void Choose(QWidget &form, const char *group, int item)
{
    QTest::mouseClick(Control<TRadioGroup>(form, group)->Item(item), Qt::LeftButton);
}

} // namespace

class RelaceEditTest : public QObject
{
    Q_OBJECT

private slots:
    void identifyingSelfRelationsAndCyclesAreRefused_data()
    {
        QTest::addColumn<bool>("self");
        QTest::addColumn<QString>("expected");
        QTest::newRow("self relation") << true << "itself";
        QTest::newRow("cycle") << false << "cycle";
    }
    void identifyingSelfRelationsAndCyclesAreRefused()
    {
        QFETCH(bool, self);
        QFETCH(QString, expected);
        EditorModel model;
        core::TEntita *order = model.entity("Order");
        // The relation starts as non-identifying, a type in which it may exist. With self false it
        // joins Order and Customer in the opposite direction to the model's own relation, so
        // making it identifying would close a cycle.
        core::TRelace *relation =
            model.project->AddRelation(order, self ? order : model.entity("Customer"), core::kNonIdentifying);
        // Taken after the relation was added, so the comparison at the end covers only what the
        // form did.
        const std::string before = model.dump();
        Tf_relace_edit form(*model.project, *relation);
        form.show();
        // Item 0 is the identifying type. The choice itself is accepted, and the refusal comes
        // with OK.
        Choose(form, "r_typ", 0);
        Click(form, "b_ok");
        QVERIFY2(model.errors().find(expected.toStdString()) != std::string::npos, model.errors().c_str());
        QVERIFY(form.isVisible() && !form.confirmed());
        QCOMPARE(model.dump(), before);
    }

    void informativeDisablesParticipationRulesAndForeignKeyName()
    {
        EditorModel model;
        Tf_relace_edit form(*model.project, *model.project->relations.Items(0));
        form.show();
        const char *controls[] = {"r_parc1",         "r_parc2",        "g_parentinteg",  "c_parent_update",
                                  "c_parent_delete", "c_child_insert", "c_child_update", "e_fname"};
        // Type 2 is informative and must disable all the listed controls. Going on to type 1 in
        // the same form checks that they are enabled again.
        for (int type : {2, 1}) {
            Choose(form, "r_typ", type);
            for (const char *name : controls)
                QCOMPARE(Control<QWidget>(form, name)->isEnabled(), type != 2);
        }
    }

    void ruleCodesMapToListItemsAndBack_data()
    {
        QTest::addColumn<int>("storedDelete");
        QTest::addColumn<int>("shownDelete");
        QTest::addColumn<int>("storedInsert");
        QTest::addColumn<int>("shownInsert");
        // Stored codes and list positions differ: delete code 1 is shown at index 3 and code 3 at
        // index 2, while insert code 2 is at index 1. Using a code directly as an index would
        // select the wrong rule.
        QTest::newRow("set null fourth") << 1 << 3 << 2 << 1;
        QTest::newRow("fifth rule last") << 4 << 4 << 0 << 0;
        // Insert code 3 has no entry in the child list, so the box shows no selection, which is
        // index -1. OK must still keep the 3 instead of storing something derived from -1.
        QTest::newRow("cascade third, child code not listed") << 3 << 2 << 3 << -1;
    }
    void ruleCodesMapToListItemsAndBack()
    {
        QFETCH(int, storedDelete);
        QFETCH(int, shownDelete);
        QFETCH(int, storedInsert);
        QFETCH(int, shownInsert);
        EditorModel model;
        model.set().ReferentialIntegrity = 1;
        core::TRelace *relation = model.project->relations.Items(0);
        relation->RelRefParentDelete = static_cast<std::uint8_t>(storedDelete);
        relation->RelRefChildInsert = static_cast<std::uint8_t>(storedInsert);
        Tf_relace_edit form(*model.project, *relation);
        form.show();
        QCOMPARE(Control<QComboBox>(form, "c_parent_delete")->currentIndex(), shownDelete);
        QCOMPARE(Control<QComboBox>(form, "c_child_insert")->currentIndex(), shownInsert);
        // The new name proves that OK really wrote to the relation, so unchanged rule codes mean
        // they were mapped back correctly and not simply skipped.
        Control<QLineEdit>(form, "e_name")->setText("places");
        Click(form, "b_ok");
        QVERIFY(form.confirmed());
        QCOMPARE(int(relation->RelRefParentDelete), storedDelete);
        QCOMPARE(int(relation->RelRefChildInsert), storedInsert);
        QCOMPARE(relation->Name, std::string("places"));
    }

    void rulesPageOnlyWithIntegrityOrTriggers_data()
    {
        QTest::addColumn<int>("integrity");
        QTest::addColumn<int>("triggers");
        QTest::newRow("neither") << 0 << 0;
        QTest::newRow("integrity") << 1 << 0;
        QTest::newRow("triggers") << 0 << 1;
    }
    void rulesPageOnlyWithIntegrityOrTriggers()
    {
        QFETCH(int, integrity);
        QFETCH(int, triggers);
        EditorModel model;
        model.set().ReferentialIntegrity = static_cast<std::uint8_t>(integrity);
        model.set().Triggers = static_cast<std::uint8_t>(triggers);
        Tf_relace_edit form(*model.project, *model.project->relations.Items(0));
        auto *pages = Control<QTabWidget>(form, "PageControl1");
        // Either setting is enough to show the page. The tab's own visibility flag is read, so the
        // form need not be shown.
        QCOMPARE(pages->isTabVisible(pages->indexOf(Control<QWidget>(form, "page_refinteg"))),
                 integrity + triggers > 0);
    }

    void keyPairsListTheMigratedAttributes()
    {
        EditorModel model;
        Tf_relace_edit form(*model.project, *model.project->relations.Items(0));
        auto *grid = Control<TImpGrid>(form, "sg1");
        QCOMPARE(grid->rowCount(), 1);
        // Columns 1 and 2 hold the two sides of a key pair. They carry the same name here because
        // the migrated attribute kept the name of its source.
        QCOMPARE(grid->Cell(0, 1), QString("customer_id"));
        QCOMPARE(grid->Cell(0, 2), QString("customer_id"));
    }

    void okMigratesTheKeysOfTheNewType()
    {
        EditorModel model;
        core::TRelace *relation = model.project->relations.Items(0);
        Tf_relace_edit form(*model.project, *relation);
        form.show();
        Choose(form, "r_typ", 1);
        // Participation can be chosen because type 1 leaves these controls enabled; under type 2
        // they would be disabled.
        Choose(form, "r_parc2", 1);
        Click(form, "b_ok");
        QVERIFY(form.confirmed() && model.project->changed);
        QCOMPARE(int(relation->RelType), 1);
        QCOMPARE(int(relation->RelParcChild), 1);
        // Attributes that came through this relation are recognised by oidFKRel. Under a
        // non-identifying relation they must not belong to the child's primary key, so OK has to
        // update the attributes as well as the relation.
        for (const core::TAtribut *attribute : model.project->attributes)
            if (attribute->oidFKRel == relation->OID)
                QVERIFY(!attribute->AtrPK);
    }

    void cancelAsksOnlyAfterChanges_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("untouched") << false;
        QTest::newRow("changed") << true;
    }
    void cancelAsksOnlyAfterChanges()
    {
        QFETCH(bool, edit);
        EditorModel model;
        // Yes answers the question about dropping the changes; in the untouched row it stays
        // unused.
        model.reporter().Reply(core::Answer::Yes);
        const std::string before = model.dump();
        Tf_relace_edit form(*model.project, *model.project->relations.Items(0));
        form.show();
        if (edit)
            Choose(form, "r_parc1", 1);
        Click(form, "b_cancel");
        QVERIFY(!form.isVisible());
        QCOMPARE(model.reporter().questions(), std::size_t(edit ? 1 : 0));
        QCOMPARE(model.dump(), before);
    }

    void previewDrawsTypeAndParticipation_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("ends");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("ellipses");
        QTest::addColumn<int>("roundRects");
        // The value of ends is used for both participations. Optional ends give two ellipses, one
        // for each end, and only the identifying type adds a rounded rectangle.
        QTest::newRow("identifying, mandatory") << 0 << 0 << 5 << 0 << 1;
        QTest::newRow("non-identifying, optional") << 1 << 1 << 3 << 2 << 0;
        // The ends are optional here too, yet only a single line is expected, because an
        // informative relation shows no participation marks.
        QTest::newRow("informative") << 2 << 1 << 1 << 0 << 0;
    }
    void previewDrawsTypeAndParticipation()
    {
        QFETCH(int, type);
        QFETCH(int, ends);
        QFETCH(int, lines);
        QFETCH(int, ellipses);
        QFETCH(int, roundRects);
        platform::RecordingCanvas canvas;
        editors::PaintRelationPreview(canvas, 400, 100, {type, ends, ends, "Customer", "Order"});
        const auto drawn = canvas.OpsOfKind(Kind::Line);
        QCOMPARE(int(drawn.size()), lines);
        QCOMPARE(int(canvas.OpsOfKind(Kind::Ellipse).size()), ellipses);
        QCOMPARE(int(canvas.OpsOfKind(Kind::RoundRect).size()), roundRects);
        const platform::PenStyle styles[] = {platform::PenStyle::Solid, platform::PenStyle::Dash,
                                             platform::PenStyle::DashDot};
        // The first line drawn must be the relation itself, since its pen style is looked up by
        // type: solid, dashed or dash-dot. The painter therefore has to draw it before any marks.
        QVERIFY(drawn[0]->pen.style == styles[type]);
        // The height is 100, so the relation line runs at the middle, y = 50.
        QCOMPARE(drawn[0]->points[0], (platform::Point{115, 50}));
        QCOMPARE(canvas.TextsEqual("Order").size(), std::size_t(1));
    }

    void previewPanelRepaintsOnTypeChange()
    {
        EditorModel model;
        Tf_relace_edit form(*model.project, *model.project->relations.Items(0));
        form.show();
        auto *panel = form.findChild<TMvpanel *>("Mvpanel1");
        QVERIFY(panel);
        QVERIFY(!panel->Movable && !panel->ReSizeable);
        std::vector<QImage> shown;
        // Returning to type 0 must give the same picture as the first time. That would fail if
        // something from the informative drawing were left behind.
        for (int type : {0, 2, 0}) {
            Choose(form, "r_typ", type);
            shown.push_back(panel->grab().toImage());
        }
        QVERIFY(shown[0] != shown[1]);
        QCOMPARE(shown[2], shown[0]);
    }
};

QTEST_MAIN(RelaceEditTest)
#include "relace_edit_test.moc"
