/*
 * Drives the index editor form against a small model and checks what it leaves behind. Each test
 * builds an IndexWork, opens Tf_index_edit on its copies, works the controls by object name and
 * then reads back the index and its items. The form writes into those copies and not into the
 * project, so a test can tell an accepted edit from a refused or cancelled one. Settings flags
 * have to be set before the form is constructed, because the tests expect its controls to match
 * them from the start.
 */
#include "editor_fixture.h"
#include "editors/editor_support.h"
#include "editors/indexy_edit.h"
#include "platform/ui/impgrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace veltrix;
using namespace veltrix::test;

namespace {

// The entity editor's side: working copies of Order's attributes, of the index items and the index.
struct IndexWork
{
    EditorModel model;
    editors::WorkingAttributes attributes;
    editors::WorkingIndexItems items;
    std::unique_ptr<core::TIndex> index = std::make_unique<core::TIndex>();

    IndexWork()
    {
        // These three settings let the form offer both index kinds and a sort direction column.
        // Single tests switch one of them off again before they build the form.
        model.set().ColumnIndexes = 1;
        model.set().ExpressionIndexes = 1;
        model.set().IndexItemDescending = 1;
        attributes = model.project->CopyEntityAttributes(model.entity("Order")->OID);
        for (const core::TIndex_item *item : model.project->indexItems) {
            auto copy = std::make_unique<core::TIndex_item>();
            // The items are deep copies owned by this struct, so edits made through the form
            // cannot reach project->indexItems.
            copy->Assign(*item);
            items.push_back(std::move(copy));
        }
        // The working index must keep the OID of the project's index, since itemsOfIndex() finds
        // its items by comparing oidInd with it.
        index->Assign(*model.project->indexes.Items(0));
    }
    // Returns the position within the working attributes, which add() uses directly as a row of
    // grid1. This holds only while the grid lists the attributes in the same order. An unknown
    // name throws, so a misspelt attribute ends the test instead of selecting a wrong row.
    int row(const char *attribute) const
    {
        for (std::size_t i = 0; i < attributes.size(); ++i)
            if (attributes[i]->Name == attribute)
                return static_cast<int>(i);
        throw std::logic_error("no attribute");
    }
    void add(Tf_index_edit &form, const char *attribute)
    {
        Control<TImpGrid>(form, "grid1")->SelectRow(row(attribute));
        Click(form, "SpeedButton1");
    }
    // Returns the items in the order they are stored in the list, without sorting by Position, so
    // a test can check both orders separately. The pointers are borrowed from items and are valid
    // only as long as those objects live.
    std::vector<const core::TIndex_item *> itemsOfIndex() const
    {
        std::vector<const core::TIndex_item *> found;
        for (const auto &item : items)
            if (item->oidInd == index->OID)
                found.push_back(item.get());
        return found;
    }
};

} // namespace

class IndexEditTest : public QObject
{
    Q_OBJECT

private slots:
    void addingTheSameAttributeTwiceLeavesOneColumn()
    {
        IndexWork work;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        QCOMPARE(Control<QLineEdit>(form, "e_vyraz")->text(), QString("total"));
        work.add(form, "order_no");
        // The second add must change nothing: the grid keeps total from the stored index plus one
        // order_no, which makes two rows.
        work.add(form, "order_no");
        auto *grid2 = Control<TImpGrid>(form, "grid2");
        QCOMPARE(grid2->rowCount(), 2);
        QCOMPARE(Control<QLineEdit>(form, "e_vyraz")->text(), QString("total,order_no"));
    }

    void itemsAreNumberedInTheOrderShownOnOk()
    {
        IndexWork work;
        const std::int32_t lastOID = work.model.project->indexItems.lastOID;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        work.add(form, "order_no");
        work.add(form, "customer_id");
        // total, order_no, customer_id -> customer_id, total, order_no
        auto *grid2 = Control<TImpGrid>(form, "grid2");
        // The new column starts in row 2, so two clicks on b_up take it through row 1 to row 0.
        // The second click works only because the selection moves along with the row.
        grid2->SelectRow(2);
        Click(form, "b_up");
        Click(form, "b_up");
        QCOMPARE(grid2->SelectedRow(), 0);
        // After the moves row 1 holds total. Column 1 is the sort direction, and a double click
        // there switches it to Desc; the handler is called directly and acts on the current cell.
        grid2->setCurrentCell(1, 1);
        form.grid2DblClick();
        QCOMPARE(grid2->Cell(1, 1), QString("Desc"));
        Click(form, "b_ok");
        QVERIFY(form.confirmed());
        const auto items = work.itemsOfIndex();
        QCOMPARE(items.size(), std::size_t(3));
        const char *expected[] = {"customer_id", "total", "order_no"};
        for (std::size_t i = 0; i < items.size(); ++i) {
            QCOMPARE(items[i]->Name, std::string(expected[i]));
            QCOMPARE(int(items[i]->Position), int(i));
            // Only total, now at position 1, was switched to descending, so the flag must have
            // followed the column and not its earlier row.
            QCOMPARE(items[i]->IndItDescend, i == 1);
        }
        // The item for total keeps its OID, while order_no and customer_id each take a new one
        // from the project's counter, hence two more.
        QCOMPARE(work.model.project->indexItems.lastOID, lastOID + 2);
        // The project itself is the entity editor's business.
        QCOMPARE(work.model.project->indexItems.Count(), 1);
    }

    void removingAColumnByDoubleClickOnItsName()
    {
        IndexWork work;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        work.add(form, "order_no");
        auto *grid2 = Control<TImpGrid>(form, "grid2");
        // Column 0 holds the name, and a double click there removes the row, whereas in column 1
        // it switches the direction. Row 0 is total, so order_no remains.
        grid2->setCurrentCell(0, 0);
        form.grid2DblClick();
        QCOMPARE(Control<QLineEdit>(form, "e_vyraz")->text(), QString("order_no"));
    }

    void expressionOnlyTypeSetOpensAColumnIndexAsExpressionIndex()
    {
        IndexWork work;
        work.model.set().ColumnIndexes = 0;
        work.model.set().IndexFilter = 1;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        // The form is not shown in this test, so isVisible() would be false for every child.
        // isHidden() is true only for a child that was hidden explicitly.
        QVERIFY(Control<QToolButton>(form, "sb_indextype")->isHidden());
        QVERIFY(!Control<QWidget>(form, "Panel5")->isEnabled());
        QVERIFY(editors::ShownInFormColour(Control<QWidget>(form, "grid1")));
        QVERIFY(Control<QLineEdit>(form, "e_expr")->isEnabled());
        QVERIFY(Control<QLineEdit>(form, "e_filter")->isEnabled());
    }

    void switchingToAnExpressionIndexStoresIt()
    {
        IndexWork work;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        auto *kind = Control<QToolButton>(form, "sb_indextype");
        QCOMPARE(kind->text(), QString("Index field"));
        QVERIFY(!Control<QLineEdit>(form, "e_expr")->isEnabled());
        Click(form, "sb_indextype");
        QVERIFY(kind->text() != QString("Index field"));
        // Unlike the test above, this one does not switch on IndexFilter, so the filter field
        // stays disabled even for an expression index.
        QVERIFY(!Control<QLineEdit>(form, "e_filter")->isEnabled());
        Control<QLineEdit>(form, "e_expr")->setText("UPPER(total)");
        // Spaces in the typed name are stored as underscores, so "IX total upper" becomes
        // "IX_total_upper".
        Control<QLineEdit>(form, "e_nazev")->setText("IX total upper");
        Click(form, "b_ok");
        QVERIFY(form.confirmed());
        QCOMPARE(int(work.index->Kind), 0);
        QCOMPARE(work.index->Expression, std::string("UPPER(total)"));
        QCOMPARE(work.index->Name, std::string("IX_total_upper"));
    }

    void checksOnOkStopAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removeColumn");
        QTest::addColumn<QString>("expected");
        // This row breaks two rules at once, a blank name and no columns, and expects only the
        // name to be reported. That fixes the order of the checks.
        QTest::newRow("blank name") << "  " << true << "no name";
        QTest::newRow("no columns") << "IX" << true << "no columns";
        QTest::newRow("forbidden character") << "IX.A" << false << "IX.A";
    }
    void checksOnOkStopAtTheFirstFailure()
    {
        QFETCH(QString, name);
        QFETCH(bool, removeColumn);
        QFETCH(QString, expected);
        IndexWork work;
        core::TIndex before;
        before.Assign(*work.index);
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        Control<QLineEdit>(form, "e_nazev")->setText(name);
        if (removeColumn) {
            Control<TImpGrid>(form, "grid2")->SelectRow(0);
            Click(form, "SpeedButton2");
        }
        Click(form, "b_ok");
        // Exactly one entry proves that checking stopped at the first failure instead of
        // collecting several.
        QCOMPARE(work.model.reporter().entries.size(), std::size_t(1));
        QVERIFY2(work.model.errors().find(expected.toStdString()) != std::string::npos,
                 work.model.errors().c_str());
        QVERIFY(form.isVisible());
        QVERIFY(work.index->SameAs(before));
        // The removed column has left only the grid. The working list still has its item, because
        // a refused OK must write nothing back.
        QCOMPARE(work.itemsOfIndex().size(), std::size_t(1));
    }

    void cancelLeavesTheWorkingListsAndAsksNothing()
    {
        IndexWork work;
        work.model.set().IndexItemDescending = 0;
        Tf_index_edit form(*work.model.project, work.items, work.attributes, *work.index);
        form.show();
        // Without descending items the grid has just the name column, so there is no direction
        // cell to switch.
        QCOMPARE(Control<TImpGrid>(form, "grid2")->columnCount(), 1);
        work.add(form, "order_no");
        Control<QLineEdit>(form, "e_nazev")->setText("other");
        Click(form, "b_cancel");
        QVERIFY(!form.isVisible());
        // Cancelling asks nothing here even though a column and the name were changed. The form
        // drops its own state and leaves the working copies as they were.
        QCOMPARE(work.model.reporter().questions(), std::size_t(0));
        QCOMPARE(work.itemsOfIndex().size(), std::size_t(1));
        QCOMPARE(work.index->Name, std::string("IX_ORDER_TOTAL"));
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(IndexEditTest)
#include "indexy_edit_test.moc"
