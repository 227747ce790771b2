/*
 * Drives the dictionary window, its item editor and the usage window through their widgets, and
 * checks what reaches the model. A test builds a fixture and a project, opens a window on them,
 * clicks its buttons and compares the grid, the model and the messages recorded by the fixture's
 * reporter. Modal windows are handled by a callback registered before the click that opens them,
 * and answers to questions are queued with Reply before the click that asks.
 */
#include "catalogs/modal.h"
#include "catalogs/slov_edit.h"
#include "catalogs/slov_pouzito.h"
#include "catalogs/slovnik.h"
#include "platform/ui/impgrid.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace veltrix;
using core::Answer;
using core::MessageKind;

namespace {

// The whole model as text, so that comparing two dumps shows whether anything in it changed.
core::StringList Dump(const core::tprojekt &project)
{
    core::StringList lines;
    project.DumpTo(lines);
    return lines;
}

QStringList Column(const TImpGrid &grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts << grid.Cell(row, column);
    return texts;
}

// The first attribute with exactly this name, or null when there is none.
core::TAtribut *AttributeNamed(core::tprojekt &project, const std::string &name)
{
    for (core::TAtribut *attribute : project.attributes)
        if (attribute->Name == name)
            return attribute;
    return nullptr;
}

// Looks the name up in column 1 and makes its row current, which the edit and delete buttons then
// act on. A failed QVERIFY returns from this helper only, and the calling test goes on.
void SelectRow(catalogs::Tf_dict &window, const QString &name)
{
    const int row = int(Column(*window.grid, 1).indexOf(name));
    QVERIFY(row >= 0);
    window.grid->setCurrentCell(row, 1);
}

} // namespace

// Qt Test runs each private slot as a test. They share no members and build their own fixtures, so
// their order does not matter.
class DictionaryTest : public QObject
{
    Q_OBJECT
private slots:
    void ListsItemsInByteOrderWithTypeText();
    void AddedItemReachesModelOnlyOnOk();
    void CancelDiscardsWorkingCopyAfterAsking();
    void DeletingUsedItemAsksAndDetachesAttributes();
    void DuplicateNamesBlockOk();
    void EditorRemembersLengthPerTypeAndHidesFields();
    void EditorOkChecksFields();
    void EditorCancelAsksOnlyWhenChanged();
    void PhysicalNameFromNameAndDrop();
    void UsageWindowListsAttributesOfTheItem();
};

void DictionaryTest::ListsItemsInByteOrderWithTypeText()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    {
        catalogs::Tf_dict empty(nullptr, *project);
        // An empty dictionary still shows one row, with a blank name; a row count of 1 therefore
        // does not prove that there is an item.
        QCOMPARE(empty.grid->rowCount(), 1);
        QCOMPARE(empty.grid->Cell(0, 1), QString());
    }
    project->AddDictItem("b", fixture.kChar, 20, 0);
    project->AddDictItem("A", fixture.kNumeric, 12, 2);
    project->AddDictItem("a", fixture.kInteger, 0, 0);
    // No type has the id 999 here: the item must still be listed, with an empty type text.
    project->AddDictItem("Ghost", 999, 0, 0);
    project->AddDictItem("\x8Eivot", fixture.kDate, 0, 0); // "Život": bytes above 0x7F sort last
    catalogs::Tf_dict window(nullptr, *project);
    // Capitals come before small letters in byte order: A (0x41), G (0x47), a (0x61), b (0x62),
    // then 0x8E. The items were added in another order, so this also proves the sorting.
    QCOMPARE(Column(*window.grid, 1), (QStringList{"A", "Ghost", "a", "b", "Život"}));
    // Same row order as the names: NUMERIC shows length and decimals, CHAR its length alone,
    // INTEGER and DATE neither.
    QCOMPARE(Column(*window.grid, 2), (QStringList{"NUMERIC(12,2)", "", "INTEGER", "CHAR(20)", "DATE"}));
    QCOMPARE(Column(*window.grid, 0), (QStringList{"1", "2", "3", "4", "5"}));
}

void DictionaryTest::AddedItemReachesModelOnlyOnOk()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    // Cleared first, so that a set flag later can only come from the window.
    project->changed = false;
    catalogs::Tf_dict window(nullptr, *project);
    // Registered before the click, because the editor is modal and b_add's click does not return
    // until the handler has closed it.
    test::OnModal<catalogs::Tf_slov_edit>([](catalogs::Tf_slov_edit &editor) {
        editor.e_name->setText(QStringLiteral("Price"));
        // The type goes first: choosing one puts that type's own length into the field and would
        // overwrite a length typed earlier.
        editor.C_type->setCurrentIndex(editor.C_type->findText(QStringLiteral("NUMERIC")));
        editor.e_length->setText(QStringLiteral("10"));
        editor.e_decim->setText(QStringLiteral("2"));
        editor.b_ok->click();
    });
    window.b_add->click();
    QCOMPARE(Column(*window.grid, 1), QStringList{"Price"});
    QCOMPARE(window.grid->Cell(0, 2), QStringLiteral("NUMERIC(10,2)"));
    // The new item is in the grid but still only in the window's working copy.
    QCOMPARE(project->dictionary.Count(), 0);
    QVERIFY(!project->changed);

    window.b_ok->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(project->dictionary.Count(), 1);
    const core::TDict_item &item = *project->dictionary.Items(0);
    QCOMPARE(item.Name, std::string("Price"));
    QCOMPARE(item.OidType, fixture.kNumeric);
    QCOMPARE(item.DictDecimal, 2);
    // By the time OK is done the item has been given an id of its own.
    QVERIFY(item.OID > 0);
    QVERIFY(project->changed);
    QCOMPARE(fixture.reporter.entries.size(), std::size_t(0));
}

void DictionaryTest::CancelDiscardsWorkingCopyAfterAsking()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    const core::StringList before = Dump(*project);

    catalogs::Tf_dict window(nullptr, *project);
    // Shown because the test tells an open window from a closed one by isVisible.
    window.show();
    test::OnModal<catalogs::Tf_slov_edit>([](catalogs::Tf_slov_edit &editor) {
        editor.e_name->setText(QStringLiteral("Amount"));
        editor.b_ok->click();
    });
    window.b_add->click();
    SelectRow(window, "Money");
    test::OnModal<catalogs::Tf_slov_edit>([](catalogs::Tf_slov_edit &editor) {
        editor.e_check->setText(QStringLiteral("VALUE > 0"));
        editor.b_ok->click();
    });
    window.b_edit->click();
    // The edit replaced the check in the working copy; the model still holds the old text.
    QCOMPARE(project->dictionary.Items(0)->DictCheck, std::string("VALUE >= 0"));

    // No to the question keeps the window open with its changes, Yes closes it and drops them.
    fixture.reporter.Reply(Answer::No);
    window.B_cancel->click();
    QVERIFY(window.isVisible());
    fixture.reporter.Reply(Answer::Yes);
    window.B_cancel->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    // One question for each click on Cancel, the refused one included.
    QCOMPARE(fixture.reporter.questions(), std::size_t(2));
    QVERIFY(Dump(*project) == before);

    // Nothing changed: closing asks nothing.
    catalogs::Tf_dict untouched(nullptr, *project);
    untouched.show();
    untouched.B_cancel->click();
    QVERIFY(!untouched.isVisible());
    // Still the two questions from the first window.
    QCOMPARE(fixture.reporter.questions(), std::size_t(2));
}

void DictionaryTest::DeletingUsedItemAsksAndDetachesAttributes()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    // An item that no attribute refers to, to set against "Money", which the attribute "total"
    // uses.
    project->AddDictItem("Unused", fixture.kChar, 5, 0);
    const core::StringList before = Dump(*project);

    catalogs::Tf_dict window(nullptr, *project);
    window.show();
    SelectRow(window, "Unused");
    window.b_delete->click();
    // Deleting an unused item needs no confirmation.
    QCOMPARE(fixture.reporter.questions(), std::size_t(0));
    QCOMPARE(Column(*window.grid, 1), QStringList{"Money"});

    SelectRow(window, "Money");
    fixture.reporter.Reply(Answer::No);
    window.b_delete->click();
    QCOMPARE(Column(*window.grid, 1), QStringList{"Money"});
    // After No neither the grid nor the model has changed, and the question named the item.
    QVERIFY(Dump(*project) == before);
    QVERIFY(fixture.reporter.entries.back().text.find("Money") != std::string::npos);

    fixture.reporter.Reply(Answer::Yes);
    window.b_delete->click();
    QCOMPARE(Column(*window.grid, 1), QStringList{""});
    const core::TAtribut *total = AttributeNamed(*project, "total");
    // The detached attribute loses the link (oidDict 0) but takes over the item's type, length and
    // decimals, so it remains NUMERIC(12,2).
    QCOMPARE(total->oidDict, 0);
    QCOMPARE(total->oidType, fixture.kNumeric);
    QCOMPARE(total->AtrLength, 12);
    QCOMPARE(total->AtrDecimal, 2);

    // Cancelling brings the item back but leaves the attribute detached.
    fixture.reporter.Reply(Answer::Yes);
    window.B_cancel->click();
    // Both deletions, "Unused" and "Money", were made in the working copy, so the model still has
    // its two items. The detaching went straight into the model when the question was answered,
    // which is why it survives Cancel and the project counts as changed.
    QCOMPARE(project->dictionary.Count(), 2);
    QCOMPARE(AttributeNamed(*project, "total")->oidDict, 0);
    QVERIFY(project->changed);
}

void DictionaryTest::DuplicateNamesBlockOk()
{
    // Names and physical names are each compared without regard to case or outer blanks: " Price "
    // meets "price", and "D_PRICE" meets "d_price ". Two empty physical names do not clash, as the
    // fourth row shows.
    struct Case
    {
        const char *name1, *physical1, *name2, *physical2;
        bool blocked;
    } cases[] = {
        {"Price", "", "PRICE", "", true},
        {" Price ", "", "price", "", true},
        {"Price", "D_PRICE", "Cost", "d_price ", true},
        {"Price", "", "Cost", "", false},
        {"Price", "D_PRICE", "Cost", "D_COST", false},
    };
    // A new fixture for each case starts the error count at zero.
    for (const Case &c : cases) {
        test::ModelFixture fixture;
        auto project = fixture.NewProject();
        project->AddDictItem(c.name1, fixture.kInteger, 0, 0)->PhysicalName = c.physical1;
        project->AddDictItem(c.name2, fixture.kInteger, 0, 0)->PhysicalName = c.physical2;
        const core::StringList before = Dump(*project);
        catalogs::Tf_dict window(nullptr, *project);
        window.show();
        window.b_ok->click();
        // A blocked OK leaves the window open with exactly one error, however the names clash.
        QCOMPARE(window.isVisible(), c.blocked);
        QCOMPARE(fixture.reporter.count(MessageKind::Error), std::size_t(c.blocked ? 1 : 0));
        if (c.blocked)
            QVERIFY(Dump(*project) == before);
    }
}

void DictionaryTest::EditorRemembersLengthPerTypeAndHidesFields()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    core::TDict_item *item = project->AddDictItem("Code", fixture.kChar, 20, 0);
    catalogs::Tf_slov_edit editor(nullptr, *project, *item);
    editor.show();
    // CHAR takes a length but no decimals, so only the length field shows.
    QVERIFY(editor.e_length->isVisible());
    QVERIFY(!editor.e_decim->isVisible());
    // Typed over the item's 20; it must come back when CHAR is chosen again, after DATE and
    // NUMERIC have had the field.
    editor.e_length->setText(QStringLiteral("33"));
    editor.C_type->setCurrentIndex(editor.C_type->findText(QStringLiteral("DATE")));
    QVERIFY(!editor.e_length->isVisible());
    editor.C_type->setCurrentIndex(editor.C_type->findText(QStringLiteral("NUMERIC")));
    QVERIFY(editor.e_length->isVisible() && editor.e_decim->isVisible());
    QCOMPARE(editor.e_length->text(), QStringLiteral("10")); // the type's default
    editor.C_type->setCurrentIndex(editor.C_type->findText(QStringLiteral("CHAR")));
    QCOMPARE(editor.e_length->text(), QStringLiteral("33"));

    // Checks and defaults follow the type set.
    QVERIFY(!editor.e_check->isEnabled());
    // The flags are set before the second editor is built, which then opens with both fields
    // enabled.
    fixture.typeSet().Checks = 1;
    fixture.typeSet().Defaults = 1;
    catalogs::Tf_slov_edit allowing(nullptr, *project, *item);
    QVERIFY(allowing.e_check->isEnabled() && allowing.e_default->isEnabled());

    // An item without a type opens on the set's default type with its defaults.
    core::TDict_item untyped;
    // This item belongs to no dictionary; the editor works on any item it is handed.
    untyped.SetName("Loose");
    catalogs::Tf_slov_edit fresh(nullptr, *project, untyped);
    QCOMPARE(fresh.C_type->currentText(), QStringLiteral("CHAR"));
    QCOMPARE(fresh.e_length->text(), QStringLiteral("10"));
}

void DictionaryTest::EditorOkChecksFields()
{
    // Covers text that is no number ("12x", and empty decimals, quoted as '' in the message), a
    // blank name, and well-formed numbers that are out of range for the type: length 99 or 9
    // decimals for NUMERIC, 256 for CHAR. INTEGER has no length, so 99999 is ignored and accepted.
    // A null messagePart leaves the wording unchecked.
    struct Case
    {
        const char *name, *type, *length, *decimals;
        bool accepted;
        const char *messagePart;
    } cases[] = {
        {"Price", "NUMERIC", "12", "3", true, nullptr},  {"Price", "NUMERIC", "12x", "3", false, "12x"},
        {"Price", "NUMERIC", "12", "", false, "''"},     {"  ", "NUMERIC", "12", "3", false, "name"},
        {"Price", "NUMERIC", "99", "3", false, nullptr}, {"Price", "NUMERIC", "12", "9", false, nullptr},
        {"Price", "CHAR", "256", "0", false, nullptr},   {"Price", "INTEGER", "99999", "0", true, nullptr},
    };
    for (const Case &c : cases) {
        test::ModelFixture fixture;
        auto project = fixture.NewProject();
        core::TDict_item *item = project->AddDictItem("Old", fixture.kChar, 20, 0);
        catalogs::Tf_slov_edit editor(nullptr, *project, *item);
        editor.show();
        editor.e_name->setText(QString::fromLatin1(c.name));
        // Set before length and decimals, since a type change refills those fields.
        editor.C_type->setCurrentIndex(editor.C_type->findText(QString::fromLatin1(c.type)));
        editor.e_length->setText(QString::fromLatin1(c.length));
        editor.e_decim->setText(QString::fromLatin1(c.decimals));
        editor.b_ok->click();
        // The editor must close exactly when the input is accepted; the length is printed to tell
        // the failing case.
        QVERIFY2(editor.isVisible() != c.accepted, c.length);
        // A refused OK writes nothing to the item, not even the name, which may itself have been
        // valid.
        QCOMPARE(item->Name, std::string(c.accepted ? c.name : "Old"));
        QCOMPARE(fixture.reporter.entries.size(), std::size_t(c.accepted ? 0 : 1));
        if (c.messagePart)
            QVERIFY(fixture.reporter.entries.back().text.find(c.messagePart) != std::string::npos);
    }
}

void DictionaryTest::EditorCancelAsksOnlyWhenChanged()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    core::TDict_item *item = project->AddDictItem("Code", fixture.kChar, 20, 0);
    {
        // Opened and cancelled without a change: it closes at once and asks nothing.
        catalogs::Tf_slov_edit editor(nullptr, *project, *item);
        editor.show();
        editor.B_cancel->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(fixture.reporter.questions(), std::size_t(0));
    }
    catalogs::Tf_slov_edit editor(nullptr, *project, *item);
    editor.show();
    editor.e_description->setText(QStringLiteral("changed"));
    // The first try is refused and the editor stays; the second, by another way out, asks again
    // and closes.
    fixture.reporter.Reply(Answer::No);
    editor.B_cancel->click();
    QVERIFY(editor.isVisible());
    fixture.reporter.Reply(Answer::Yes);
    editor.reject(); // Escape takes the same road
    QVERIFY(!editor.isVisible());
    // The typed description never reached the item.
    QCOMPARE(item->DictDescription, std::string());
    QCOMPARE(fixture.reporter.questions(), std::size_t(2));
}

void DictionaryTest::PhysicalNameFromNameAndDrop()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    // %dictname% stands for the item's name in the rule.
    project->domainNameRule = "D_%dictname%";
    core::TDict_item item;
    catalogs::Tf_slov_edit editor(nullptr, *project, item);
    editor.e_name->setText(QStringLiteral(" Unit price-net "));
    // Called directly, because the editor is not shown and the field never really loses the focus.
    // Outer blanks go, and inner blanks and hyphens become underscores: " Unit price-net " gives
    // "Unit_price_net". The D_ of the rule is not applied on this path.
    editor.e_nameExit();
    QCOMPARE(editor.e_nazev_fyz->text(), QStringLiteral("Unit_price_net"));
    editor.e_name->setText(QStringLiteral("Other"));
    editor.e_nameExit(); // a physical name is kept
    QCOMPARE(editor.e_nazev_fyz->text(), QStringLiteral("Unit_price_net"));

    // Only the name field is accepted as a source; a drop from the check field changes nothing
    // even when the handler is called anyway.
    QVERIFY(!editor.e_nazev_fyzDragOver(editor.e_check));
    editor.e_nazev_fyzDragDrop(editor.e_check);
    QCOMPARE(editor.e_nazev_fyz->text(), QStringLiteral("Unit_price_net"));
    QVERIFY(editor.e_nazev_fyzDragOver(editor.e_name));
    editor.e_name->setText(QStringLiteral("net price"));
    editor.e_nazev_fyzDragDrop(editor.e_name);
    // Unlike leaving the name field, a drop replaces an existing physical name and applies the
    // rule: "net price" becomes "net_price", then "D_net_price".
    QCOMPARE(editor.e_nazev_fyz->text(), QStringLiteral("D_net_price"));
}

void DictionaryTest::UsageWindowListsAttributesOfTheItem()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TDict_item *money = project->dictionary.Items(0);
    core::TAtribut *name = AttributeNamed(*project, "name");
    // Makes "name" a second user of the domain beside "total": it points to the item and has no
    // type of its own (oidType 0).
    name->oidDict = money->OID;
    name->oidType = 0;
    name->AtrRoleName = "customer name";
    // Typed on its own: not a user of the domain.
    AttributeNamed(*project, "customer_id")->oidDict = money->OID;

    catalogs::Tf_dict_pouzito usage(nullptr, *project, *money);
    QVERIFY(usage.windowTitle().contains(QStringLiteral("Money")));
    QCOMPARE(Column(*usage.gr1, 1), (QStringList{"Customer", "Order"}));
    // The role name is shown where there is one, as for "name"; "total" appears under its plain
    // name.
    QCOMPARE(Column(*usage.gr1, 2), (QStringList{"customer name", "total"}));

    catalogs::Tf_slov_edit editor(nullptr, *project, *money);
    // The same window opened from the editor's button must find the same two users.
    test::OnModal<catalogs::Tf_dict_pouzito>([](catalogs::Tf_dict_pouzito &shown) {
        QCOMPARE(shown.gr1->rowCount(), 2);
        shown.b_cancel->click();
    });
    editor.b_pouzito_v->click();
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(DictionaryTest)
#include "dictionary_test.moc"
