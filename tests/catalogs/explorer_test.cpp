/*
 * Checks the window that shows a model as a tree and as tables. A test fills a model, opens
 * Tf_tree on it and reads cells, captions and properties back as strings through the helpers.
 * Changes made to the sample model are followed by RebuildCaches and come before the window is
 * built, which is expected to be filled once constructed. Groups are addressed by position under
 * the one root: 1 holds domains, 2 entities, 3 attributes, 4 indexes and 5 relations.
 */
#include "catalogs/entity_tree.h"
#include "platform/ui/impgrid.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace veltrix;

namespace {

// Leaves out column 0, which holds the row number (row 4 shows 5), so expected lists contain only
// model data.
QStringList Row(const TImpGrid &grid, int row)
{
    QStringList texts;
    for (int column = 1; column < grid.columnCount(); ++column)
        texts << grid.Cell(row, column);
    return texts;
}

QStringList Captions(const QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// The child of node whose caption starts with prefix.
QTreeWidgetItem *Child(QTreeWidgetItem *node, const QString &prefix)
{
    // Captions may go on after the name, as in total NUMERIC(12,2), hence the prefix. The first
    // match wins, and null means that none was found.
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0).startsWith(prefix))
            return node->child(i);
    return nullptr;
}

QString Property(const TImpGrid &grid, const QString &label)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.Cell(row, 0) == label)
            return grid.Cell(row, 1);
    // Differs from an empty value, so a missing label cannot pass for an empty property.
    return QStringLiteral("<missing>");
}

} // namespace

class ExplorerTest : public QObject
{
    Q_OBJECT
private slots:
    void EmptyModelShowsGroupsAndOneEmptyRowPerTable();
    void TablesListWhatTheModelHolds();
    void TreeShowsDomainUsersAndSelfRelationTwice();
    void SelectingNodesShowsOrHidesProperties();
};

void ExplorerTest::EmptyModelShowsGroupsAndOneEmptyRowPerTable()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    catalogs::Tf_tree window(nullptr, *project);
    QCOMPARE(window.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem *root = window.TreeView1->topLevelItem(0);
    QCOMPARE(root->childCount(), 6);
    QVERIFY(root->isExpanded());
    QCOMPARE(root->child(0)->childCount(), 7);
    for (int i = 1; i < 6; ++i)
        QCOMPARE(root->child(i)->childCount(), 0);
    for (TImpGrid *table :
         {window.grid_ent, window.grid_atr, window.grid_rel, window.grid_dict, window.grid_index}) {
        // A table without objects still has one blank row, so a row count of 1 does not prove that
        // there is an object. Column 0 is added by hand because Row skips it.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->Cell(0, 0) + Row(*table, 0).join(QString()), QString());
    }
}

void ExplorerTest::TablesListWhatTheModelHolds()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    // An attribute listed before its entity's first one: the table groups by entity.
    core::TEntita *customer = project->entities.Items(0);
    auto late = project->attributes.NewItem();
    late->SetName("email");
    late->oidEnt = customer->OID;
    late->oidType = fixture.kChar;
    late->AtrLength = 80;
    // email goes to the end of the list but must appear in row 2: Customer's two own attributes
    // and email fill rows 0 to 2, and Order's follow. late is null after the move.
    project->attributes.Add(std::move(late));
    project->relations.Items(0)->SetName("");
    project->RebuildCaches();

    catalogs::Tf_tree window(nullptr, *project);
    QCOMPARE(window.grid_ent->rowCount(), 2);
    QCOMPARE(Row(*window.grid_ent, 1),
             (QStringList{"Order", QString::fromStdString(project->entities.Items(1)->EntTableName)}));
    QCOMPARE(window.grid_atr->rowCount(), 6); // the migrated key included
    QCOMPARE(Row(*window.grid_atr, 2), (QStringList{"Customer", "email", "", "CHAR(80)"}));
    QCOMPARE(Row(*window.grid_atr, 4), (QStringList{"Order", "total", "total", "NUMERIC(12,2)"}));
    QCOMPARE(window.grid_atr->Cell(4, 0), QStringLiteral("5"));
    // Row 2 is not the attribute's position in the model's list, so the object has to be found by
    // the row as displayed.
    QCOMPARE(catalogs::Tf_tree::ObjectOfRow(*window.grid_atr, 2)->Name, std::string("email"));
    QCOMPARE(Row(*window.grid_dict, 0), (QStringList{"Money", "NUMERIC(12,2)"}));
    QCOMPARE(Row(*window.grid_index, 0), (QStringList{"Order", "IX_ORDER_TOTAL", "total", "Yes", "Asc"}));
    const QStringList relation = Row(*window.grid_rel, 0);
    QVERIFY(!relation[0].isEmpty()); // a display text stands for the empty name
    QCOMPARE(relation.mid(1), (QStringList{"Customer", "Order", "customer_id"}));
    QCOMPARE(catalogs::Tf_tree::ObjectOfRow(*window.grid_rel, 0), project->relations.Items(0));
}

void ExplorerTest::TreeShowsDomainUsersAndSelfRelationTwice()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TEntita *order = project->entities.Items(1);
    // Order is both parent and child here, so the relation must turn up in both groups of its
    // relations node.
    project->AddRelation(order, order, core::kNonIdentifying)->SetName("follows");
    project->RebuildCaches();

    catalogs::Tf_tree window(nullptr, *project);
    QTreeWidgetItem *root = window.TreeView1->topLevelItem(0);
    QTreeWidgetItem *money = root->child(1)->child(0);
    QCOMPARE(money->text(0), QStringLiteral("Money NUMERIC(12,2)"));
    QCOMPARE(Captions(money), QStringList{"total  Order"});

    QTreeWidgetItem *orderNode = Child(root->child(2), QStringLiteral("Order"));
    QVERIFY(orderNode != nullptr);
    QVERIFY(Captions(orderNode->child(0)).contains(QStringLiteral("total NUMERIC(12,2)")));
    QCOMPARE(Captions(orderNode->child(1)), QStringList{"IX_ORDER_TOTAL"});
    QTreeWidgetItem *relations = orderNode->child(2);
    QVERIFY(Captions(relations->child(0)).contains(QStringLiteral("follows")));
    // Holds follows alone: in the sample relation Order is the child of Customer, so that one does
    // not belong to this group.
    QCOMPARE(Captions(relations->child(1)), QStringList{"follows"});
    QCOMPARE(Captions(root->child(4)), QStringList{"IX_ORDER_TOTAL( total )"});
    QVERIFY(Captions(root->child(3)).contains(QStringLiteral("total NUMERIC(12,2)  Order")));

    QVERIFY(!window.TreeView1->topLevelItem(0)->child(2)->isExpanded());
    window.SpeedButton2->click();
    // relations lies two levels below the group, so the button must open nested nodes, not only
    // the groups.
    QVERIFY(relations->isExpanded());
}

void ExplorerTest::SelectingNodesShowsOrHidesProperties()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    catalogs::Tf_tree window(nullptr, *project);
    // isVisible() is false for a child of a hidden window, so the window must be shown before the
    // grid is checked.
    window.show();
    QTreeWidgetItem *root = window.TreeView1->topLevelItem(0);

    QTreeWidgetItem *total = Child(root->child(3), QStringLiteral("total"));
    window.TreeView1->setCurrentItem(total);
    QVERIFY(window.grid->isVisible());
    QCOMPARE(Property(*window.grid, "Name"), QStringLiteral("total"));
    QCOMPARE(Property(*window.grid, "Entity"), QStringLiteral("Order"));
    QCOMPARE(Property(*window.grid, "Primary key"), QStringLiteral("No"));
    QCOMPARE(Property(*window.grid, "Check"), QStringLiteral("VALUE >= 0"));

    window.TreeView1->setCurrentItem(root->child(4)->child(0));
    QCOMPARE(Property(*window.grid, "Unique"), QStringLiteral("Yes"));
    QCOMPARE(Property(*window.grid, "Columns"), QStringLiteral("total"));

    window.TreeView1->setCurrentItem(root->child(5)->child(0));
    QCOMPARE(Property(*window.grid, "Parent"), QStringLiteral("Customer"));
    QCOMPARE(Property(*window.grid, "Key"), QStringLiteral("customer_id"));

    // A group node stands for no object. It is chosen after nodes that had properties, so the grid
    // must really be hidden again.
    window.TreeView1->setCurrentItem(root->child(2));
    QVERIFY(!window.grid->isVisible());
    QVERIFY(!window.Memo1->isVisible());
    QVERIFY(catalogs::Tf_tree::ObjectOf(root->child(2)) == nullptr);
}

QTEST_MAIN(ExplorerTest)
#include "explorer_test.moc"
