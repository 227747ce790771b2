/*
 * Works the entity editor on the sample model and checks its attribute and index grids, its tree,
 * its refusals and what OK or Cancel leaves in the project. Changes made in the form stay there
 * until OK is accepted, so tests read the grids for the state in progress and the project, or a
 * dump of it, for the stored state. Attribute rows are looked up by name because moves and
 * deletions shift their numbers. Editors opened from the form are modal, so a zero timer that
 * works them must be started before the click that opens them.
 */
#include "editor_fixture.h"
#include "editors/editor_support.h"
#include "editors/entita_edit.h"
#include "platform/ui/impgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace veltrix;
using namespace veltrix::test;

namespace {

// Searches column 2, which holds the attribute name; column 0 is the position, 1 the key mark, 3
// the type and 4 the not null mark. The comparison is exact, and a missing name throws, so the
// result can be used as a row index without a check.
int RowOf(TImpGrid *grid, const QString &name)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->Cell(row, 2) == name)
            return row;
    throw std::logic_error("no row for " + name.toStdString());
}

// Collects the names in the order of the project's list, so the result shows the stored order of
// an entity's attributes as well as which ones it has.
std::vector<std::string> AttributeNames(const core::tprojekt &project, std::int32_t entity)
{
    std::vector<std::string> names;
    for (const core::TAtribut *attribute : project.attributes)
        if (attribute->oidEnt == entity)
            names.push_back(attribute->Name);
    return names;
}

} // namespace

// Each slot builds its own model and form, so the tests share no state and may run alone or in any
// order.
class EntitaEditTest : public QObject
{
    Q_OBJECT

private slots:
    void gridsAndTreeShowTheEntity()
    {
        EditorModel model;
        Tf_entita_view form(*model.project, *model.entity("Order"));
        auto *grid = Control<TImpGrid>(form, "g_atrib");
        QCOMPARE(grid->rowCount(), 3);
        // An own key attribute is marked K, a foreign key that is part of the key PFK.
        QCOMPARE(grid->Cell(RowOf(grid, "order_no"), 1), QString("K"));
        QCOMPARE(grid->Cell(RowOf(grid, "customer_id"), 1), QString("PFK"));
        // A domain appears under its own name, not as the type behind it; a direct type appears as
        // the type.
        QCOMPARE(grid->Cell(RowOf(grid, "total"), 3), QString("Money"));
        QCOMPARE(grid->Cell(RowOf(grid, "order_no"), 3), QString("INTEGER"));
        auto *indexes = Control<TImpGrid>(form, "g_index");
        QCOMPARE(indexes->Cell(0, 1), QString("IX_ORDER_TOTAL"));
        QCOMPARE(indexes->Cell(0, 3), QString("Unique"));
        auto *tree = Control<QTreeWidget>(form, "TreeView1");
        // The first branch below the root lists the parent entities. Order has one, Customer, and
        // its second branch is empty.
        QTreeWidgetItem *parents = tree->topLevelItem(0)->child(0);
        QCOMPARE(parents->childCount(), 1);
        QCOMPARE(parents->child(0)->text(0), QString("Customer"));
        QCOMPARE(tree->topLevelItem(0)->child(1)->childCount(), 0);

        // An entity without attributes still shows one blank row, so a row count of 1 does not
        // prove that there is an attribute.
        Tf_entita_view empty(*model.project, *model.project->AddEntity());
        QCOMPARE(Control<TImpGrid>(empty, "g_atrib")->rowCount(), 1);
        QCOMPARE(Control<TImpGrid>(empty, "g_atrib")->Cell(0, 2), QString());
    }

    // Names and column names are compared separately, each clash giving one error. Against the
    // existing attribute name, "name " with NAME2 clashes once, and "NAME" with "name" clashes
    // twice.
    void duplicateNamesAreFoundWithoutRegardToCaseAndBlanks_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("secondColumn");
        QTest::addColumn<int>("errors");
        QTest::newRow("case and blanks") << "name "
                                         << "NAME2" << 1;
        QTest::newRow("column name only") << "first name"
                                          << " Name" << 1;
        QTest::newRow("both") << "NAME"
                              << "name" << 2;
        QTest::newRow("different") << "surname"
                                   << "SURNAME" << 0;
    }
    void duplicateNamesAreFoundWithoutRegardToCaseAndBlanks()
    {
        QFETCH(QString, second);
        QFETCH(QString, secondColumn);
        QFETCH(int, errors);
        EditorModel model;
        core::TEntita *customer = model.entity("Customer");
        auto added = model.project->attributes.NewItem();
        added->oidEnt = customer->OID;
        added->Name = second.toStdString();
        added->AtrColName = secondColumn.toStdString();
        added->oidType = ModelFixture::kInteger;
        model.project->attributes.Add(std::move(added));
        // Both entities get a table name of their own, because a blank one is an error too and
        // would spoil the count of attribute errors.
        customer->EntTableName = "CUSTOMER";
        model.entity("Order")->EntTableName = "ORDERS";
        const std::string before = model.dump();
        Tf_entita_view form(*model.project, *customer);
        form.show();
        Click(form, "b_ok");
        QCOMPARE(model.reporter().count(core::MessageKind::Error), std::size_t(errors));
        QCOMPARE(form.confirmed(), errors == 0);
        // Only a refused OK has to leave the dump alone; an accepted one may write to the project.
        if (errors > 0)
            QCOMPARE(model.dump(), before);
    }

    // The taken names differ from the stored ones in case and outer blanks, " order" against Order
    // and "orders " against ORDERS, so the comparison has to ignore both.
    void otherEntityNamesAndBlankNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entity name taken") << " order"
                                           << "CUST"
                                           << "Another entity is named";
        QTest::newRow("table name taken") << "Customer"
                                          << "orders "
                                          << "belongs to entity 'Order'";
        QTest::newRow("blank name") << " "
                                    << "CUST"
                                    << "no name";
        QTest::newRow("blank table") << "Customer"
                                     << ""
                                     << "no table name";
        // The message has to quote the offending name, so the name itself is the expected text.
        QTest::newRow("forbidden character") << "Customer"
                                             << "CUST.X"
                                             << "CUST.X";
    }
    void otherEntityNamesAndBlankNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        EditorModel model;
        // The table name row needs this: its "orders " must meet a name that another entity
        // already holds.
        model.entity("Order")->EntTableName = "ORDERS";
        Tf_entita_view form(*model.project, *model.entity("Customer"));
        form.show();
        Control<QLineEdit>(form, "e_entita")->setText(name);
        Control<QLineEdit>(form, "e_tabulka")->setText(table);
        Click(form, "b_ok");
        QVERIFY2(model.errors().find(expected.toStdString()) != std::string::npos, model.errors().c_str());
        QVERIFY(form.isVisible());
    }

    // Column 1 is a double-click on the key mark, column 4 one on the not null mark. The last two
    // values are the state expected afterwards, both in the grid and in the project after OK.
    void keyColumnTogglesFollowTheTypeSetRules_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("keyImpliesNotNull");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("notNull");
        // The key mark of a foreign key cannot be toggled away, but the double-click still applies
        // the rule that a key is not null.
        QTest::newRow("foreign key stays, not null applied") << "Order"
                                                             << "customer_id" << 1 << true << true << true;
        QTest::newRow("own attribute becomes key") << "Customer"
                                                   << "name" << 1 << false << true << false;
        QTest::newRow("key becomes not null") << "Customer"
                                              << "name" << 1 << true << true << true;
        QTest::newRow("not null of a key cannot be dropped") << "Order"
                                                             << "order_no" << 4 << true << true << true;
        // The attribute total is no key, so its not null mark flips freely even while the key rule
        // is on.
        QTest::newRow("not null toggles") << "Order"
                                          << "total" << 4 << true << false << true;
    }
    void keyColumnTogglesFollowTheTypeSetRules()
    {
        QFETCH(QString, entity);
        QFETCH(QString, attribute);
        QFETCH(int, column);
        QFETCH(bool, keyImpliesNotNull);
        QFETCH(bool, key);
        QFETCH(bool, notNull);
        EditorModel model;
        model.set().NotNull = 1;
        model.set().KeyImpliesNotNull = keyImpliesNotNull;
        // The key starts out as not null, so the row that double-clicks its not null mark shows
        // that the flag is kept.
        model.attribute("order_no")->AtrNotNull = true;
        core::TEntita *owner = model.entity(entity.toUtf8().constData());
        Tf_entita_view form(*model.project, *owner);
        form.show();
        auto *grid = Control<TImpGrid>(form, "g_atrib");
        int row = RowOf(grid, attribute);
        if (attribute == "customer_id")
            QCOMPARE(grid->Cell(row, 1), QString("PFK"));
        form.g_atribDblClick(row, column);
        // Looking for the letter K accepts both marks, K for an own key and PFK for a foreign one.
        QCOMPARE(grid->Cell(row, 1).contains('K'), key);
        QCOMPARE(!grid->Cell(row, 4).isEmpty(), notNull);
        Click(form, "b_ok");
        QVERIFY2(form.confirmed(), model.errors().c_str());
        for (const core::TAtribut *stored : model.project->attributes) {
            // The attribute is looked up again by owner and name after OK, so the check reads what
            // the project now holds.
            if (stored->oidEnt == owner->OID && stored->Name == attribute.toStdString()) {
                QCOMPARE(stored->AtrPK, key);
                QCOMPARE(stored->AtrNotNull, notNull);
            }
        }
    }

    // An empty expected text means that the deletion goes through. The rows "inherited" and "free"
    // name the same attribute; the test tells them apart by their tag.
    void deletionsAreRefusedForKeysInheritedAndIndexedAttributes_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("expected");
        QTest::newRow("foreign key") << "customer_id"
                                     << "foreign key";
        QTest::newRow("indexed") << "total"
                                 << "column of an index";
        QTest::newRow("inherited") << "order_no"
                                   << "inherited";
        QTest::newRow("free") << "order_no"
                              << "";
    }
    void deletionsAreRefusedForKeysInheritedAndIndexedAttributes()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, expected);
        EditorModel model;
        core::TEntita *order = model.entity("Order");
        // The set-up hangs on the row's tag, so renaming that row means changing this text too.
        if (QString(QTest::currentDataTag()) == "inherited") {
            for (core::TAtribut *own : model.project->attributes)
                if (own->Name == "order_no")
                    own->InhAtr = 3;
        }
        Tf_entita_view form(*model.project, *order);
        form.show();
        auto *grid = Control<TImpGrid>(form, "g_atrib");
        grid->SelectRow(RowOf(grid, attribute));
        Click(form, "b_delete");
        if (expected.isEmpty())
            QCOMPARE(model.errors(), std::string());
        else
            QVERIFY2(model.errors().find(expected.toStdString()) != std::string::npos,
                     model.errors().c_str());
        // Order starts with three attributes, so an accepted deletion leaves two rows. Only the
        // grid is checked, since OK has not been pressed.
        QCOMPARE(grid->rowCount(), expected.isEmpty() ? 2 : 3);
    }

    // The default button decides what Enter does: while a usable name is typed it is quick add,
    // otherwise OK.
    void quickAddSwitchesTheDefaultButtonAndMakesATypedAttribute()
    {
        EditorModel model;
        core::TEntita *customer = model.entity("Customer");
        Tf_entita_view form(*model.project, *customer);
        form.show();
        auto *quick = Control<QPushButton>(form, "b_speed_add");
        auto *ok = Control<QPushButton>(form, "b_ok");
        QVERIFY(!quick->isEnabled() && ok->isDefault());
        auto *name = Control<QLineEdit>(form, "e_atrname");
        // Blanks alone are no name, so the button must stay disabled.
        name->setText("   ");
        QVERIFY(!quick->isEnabled());
        // The outer blanks are dropped and the inner one is kept in the name, giving "e mail"; in
        // the column name it becomes an underscore.
        name->setText("  e mail ");
        QVERIFY(quick->isEnabled() && quick->isDefault() && !ok->isDefault());
        Control<QLineEdit>(form, "e_tabulka")->setText("CUST");
        // The rule changes after the form has opened and must still apply to the next add. With
        // the table name CUST just typed into the form, the column name becomes CUST_e_mail.
        model.project->columnNameRule = "%entname%_%atrname%";
        Click(form, "b_speed_add");
        QCOMPARE(name->text(), QString());
        QVERIFY(ok->isDefault());
        Click(form, "b_ok");
        QVERIFY2(form.confirmed(), model.errors().c_str());
        const core::TAtribut *added = model.attribute("e mail");
        QCOMPARE(added->AtrColName, std::string("CUST_e_mail"));
        QCOMPARE(std::string(added->remembered.Get(core::RememberedTexts::ColName)), added->AtrColName);
        // Quick add gives the attribute the type CHAR with length 10.
        QCOMPARE(added->oidType, ModelFixture::kChar);
        QCOMPARE(added->AtrLength, 10);
        QVERIFY(model.project->changed);
    }

    void cancelAfterAddingAsksAndTheIdentifierStaysTaken_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("closes");
        QTest::newRow("discard") << true << true;
        QTest::newRow("keep editing") << true << false;
        QTest::newRow("no confirmation") << false << true;
    }
    // The quick add takes an identifier from the project at once, while the attribute itself waits
    // in the form for OK.
    void cancelAfterAddingAsksAndTheIdentifierStaysTaken()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, closes);
        EditorModel model;
        model.fixture.settings.confirmDiscard = confirm;
        if (confirm)
            model.reporter().Reply(closes ? core::Answer::Yes : core::Answer::No);
        const std::string before = model.dump();
        const std::int32_t lastOID = model.project->attributes.lastOID;
        Tf_entita_view form(*model.project, *model.entity("Customer"));
        form.show();
        Control<QLineEdit>(form, "e_atrname")->setText("phone");
        Click(form, "b_speed_add");
        Click(form, "b_cancel");
        QCOMPARE(model.reporter().questions(), std::size_t(confirm ? 1 : 0));
        QCOMPARE(form.isVisible(), !closes);
        // The counter is one higher even after a cancel: a used identifier is not handed back. The
        // dump is still equal, so it does not show this counter.
        QCOMPARE(model.project->attributes.lastOID, lastOID + 1);
        QCOMPARE(model.dump(), before);
    }

    // Opening the form fills many fields by code, and none of that may count as a change by the
    // user.
    void untouchedCancelAsksNothingAndLeavesTheModel()
    {
        EditorModel model;
        const std::string before = model.dump();
        Tf_entita_view form(*model.project, *model.entity("Customer"));
        form.show();
        Click(form, "b_cancel");
        QCOMPARE(model.reporter().questions(), std::size_t(0));
        QVERIFY(!form.isVisible());
        QCOMPARE(model.dump(), before);
    }

    void okWritesOrderNamesTextsAndIndexes()
    {
        EditorModel model;
        core::TEntita *order = model.entity("Order");
        Tf_entita_view form(*model.project, *order);
        form.show();
        auto *grid = Control<TImpGrid>(form, "g_atrib");
        grid->SelectRow(RowOf(grid, "total"));
        // The sample order is order_no, total, customer_id. Moving total up gives total, order_no,
        // customer_id, and dragging the last row to the top gives customer_id, total, order_no.
        Click(form, "b_atr_up");
        // Dragging a row header moves the attribute; the grid keeps its rows in list order.
        grid->verticalHeader()->moveSection(2, 0);
        // The header must be back in its natural order, with the contents moved between the rows
        // instead. Otherwise row numbers and list positions would drift apart; the position in
        // column 0 is renumbered too.
        QCOMPARE(grid->verticalHeader()->visualIndex(0), 0);
        QCOMPARE(grid->Cell(0, 2), QString("customer_id"));
        QCOMPARE(grid->Cell(0, 0), QString("1"));
        Control<QLineEdit>(form, "e_entita")->setText("Order line");
        // The table name is emptied first, so the Order_line that follows can only come from the
        // dropped entity name.
        Control<QLineEdit>(form, "e_tabulka")->clear();
        form.e_tabulkaDragDrop(Control<QLineEdit>(form, "e_entita"));
        QCOMPARE(Control<QLineEdit>(form, "e_tabulka")->text(), QString("Order_line"));
        Control<QPlainTextEdit>(form, "m_poznamka")->setPlainText(QString::fromUtf8("Položky\n"));
        Control<TImpGrid>(form, "g_index")->SelectRow(0);
        Click(form, "b_delete_i");
        Click(form, "b_ok");
        QVERIFY2(form.confirmed(), model.errors().c_str());
        // total moved up, then the last row to the top.
        const std::vector<std::string> expected = {"customer_id", "total", "order_no"};
        QCOMPARE(AttributeNames(*model.project, order->OID), expected);
        QCOMPARE(order->Name, std::string("Order line"));
        QCOMPARE(order->EntTableName, std::string("Order_line"));
        // The trailing line break yields a second, empty line that is kept. The letter with the
        // caron is stored as the single byte 9E, and the escape ends at k, which is no hex digit.
        QCOMPARE(order->Notes, (core::StringList{"Polo\x9Eky", ""}));
        // Deleting the index has to remove its column entries as well, or they would be left
        // without an index.
        QCOMPARE(model.project->indexes.Count(), 0);
        QCOMPARE(model.project->indexItems.Count(), 0);
        // The entity's own list has to keep matching the project's attributes after the
        // reordering.
        QCOMPARE(order->ownAttributes.size(), std::size_t(3));
    }

    void addingThroughTheEditorsKeepsOnlyConfirmedObjects_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void addingThroughTheEditorsKeepsOnlyConfirmedObjects()
    {
        QFETCH(bool, confirm);
        EditorModel model;
        model.set().ColumnIndexes = 1;
        Tf_entita_view form(*model.project, *model.entity("Customer"));
        form.show();
        Control<QLineEdit>(form, "e_tabulka")->setText("CUST");
        // Prepares the reply to an editor that is about to open. The click that opens it returns
        // only when the editor closes, so the timer fires inside the editor's own event loop. The
        // captures are copies because the timer runs after this call has returned.
        const auto answer = [confirm](const char *name, const char *column) {
            QTimer::singleShot(0, [=] {
                QWidget *editor = QApplication::activeModalWidget();
                QVERIFY(editor);
                Control<QLineEdit>(*editor, "e_nazev")->setText(name);
                // A null column stands for the attribute editor, which gets a column name. Any
                // other value stands for the index editor, where the first attribute in the grid
                // is picked; the text of the argument itself is not used.
                if (!column)
                    Control<QLineEdit>(*editor, "e_colname")->setText(name);
                if (column) {
                    Control<TImpGrid>(*editor, "grid1")->SelectRow(0);
                    Click(*editor, "SpeedButton1");
                }
                Click(*editor, confirm ? "b_ok" : "b_cancel");
                // An editor that refused the input would keep the click waiting and hang the test,
                // so it is reported and closed here.
                if (editor->isVisible()) {
                    QWARN("the editor stayed open");
                    editor->close();
                }
            });
        };
        // A cancelled new attribute was changed (it got its type), so Cancel asks.
        if (!confirm)
            model.reporter().Reply(core::Answer::Yes);
        answer("city", nullptr);
        Click(form, "B_add");
        auto *attributes = Control<TImpGrid>(form, "g_atrib");
        // Customer starts with two attributes; a confirmed editor adds the third row, a cancelled
        // one adds nothing.
        QCOMPARE(attributes->rowCount(), confirm ? 3 : 2);
        if (confirm)
            QCOMPARE(attributes->Cell(2, 3), QString("CHAR(10)"));
        answer("IX_CITY", "column");
        Click(form, "b_add_ind");
        // Customer has no index at first, so row 0 is either the new index or the blank row of an
        // empty grid.
        QCOMPARE(Control<TImpGrid>(form, "g_index")->Cell(0, 1), confirm ? QString("IX_CITY") : QString());
        Click(form, "b_ok");
        QVERIFY2(form.confirmed(), model.errors().c_str());
        // The sample has one index with one column, on Order, so a confirmed index makes two of
        // each.
        QCOMPARE(model.project->indexes.Count(), confirm ? 2 : 1);
        QCOMPARE(model.project->indexItems.Count(), confirm ? 2 : 1);
        QCOMPARE(AttributeNames(*model.project, model.entity("Customer")->OID).size(),
                 std::size_t(confirm ? 3 : 2));
    }

    void editingAnAttributeRefreshesTheIndexColumns()
    {
        EditorModel model;
        model.set().ColumnIndexes = 1;
        Tf_entita_view form(*model.project, *model.entity("Order"));
        form.show();
        QCOMPARE(Control<TImpGrid>(form, "g_index")->Cell(0, 2), QString("total"));
        auto *grid = Control<TImpGrid>(form, "g_atrib");
        grid->SelectRow(RowOf(grid, "total"));
        // The timer is set before the click on b_edit, which does not return until the editor has
        // closed.
        QTimer::singleShot(0, [] {
            QWidget *editor = QApplication::activeModalWidget();
            QVERIFY(editor);
            Control<QLineEdit>(*editor, "e_colname")->setText("TOTAL_SUM");
            Click(*editor, "b_ok");
        });
        Click(form, "b_edit");
        QVERIFY(form.changed());
        // The index grid must show the new column name at once, before OK is pressed in the entity
        // form.
        QCOMPARE(Control<TImpGrid>(form, "g_index")->Cell(0, 2), QString("TOTAL_SUM"));
    }
};

// QTEST_MAIN creates the application object that the widgets and the zero timers need.
QTEST_MAIN(EntitaEditTest)
#include "entita_edit_test.moc"
