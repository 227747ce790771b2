/*
 * Drives the submodel list window and the submodel editor through their widgets, then checks what
 * reached the project. Every case builds its own fixture and sample model, so cases share no
 * state. A handler passed to OnModal acts on the editor while the click or call that opens it is
 * still running, so it has to be registered first; answers to questions are likewise queued on the
 * reporter beforehand. The list window keeps its edits to itself until its own OK, whereas
 * EditSubmodel writes into the project as soon as the editor is accepted.
 */
#include "catalogs/modal.h"
#include "catalogs/submodely.h"
#include "catalogs/submodely_edit.h"
#include "platform/ui/impgrid.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace veltrix;
using core::Answer;
using core::MessageKind;

namespace {

// Turns the project into text lines so that two states can be compared with a single ==. A case
// takes one dump before the window opens and one after it is refused or cancelled.
core::StringList Dump(const core::tprojekt &project)
{
    core::StringList lines;
    project.DumpTo(lines);
    return lines;
}

// Returns null when no entry has exactly this name. Most callers use the result at once, so they
// must pass the name of an entity that the list shows.
QListWidgetItem *Entry(const QListWidget &list, const QString &name)
{
    const auto found = list.findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The entity items of a submodel, as entity name -> item.
std::map<std::string, const core::Tsubmod_item *> Members(const core::tprojekt &project,
                                                          std::int32_t submodel)
{
    // The map is keyed by entity name, so two items for one entity in the same submodel would
    // count once. Each entity item of the submodel must refer to an entity still in the project,
    // because the lookup result is used directly.
    std::map<std::string, const core::Tsubmod_item *> members;
    for (const core::Tsubmod_item *item : project.submodelItems)
        if (item->Submodel == submodel && item->Kind == core::kItemEntity)
            members[project.entities.ByOID(item->Member)->Name] = item;
    return members;
}

// Puts a submodel straight into the project, without any window. The item's Kind stays as NewItem
// sets it, and Members later finds these items as entity items. The fixed place {1, 1} serves as a
// marker: an item still at 1 kept its placement, while one created by the editor shows the
// entity's own coordinates.
core::TSubmodel *AddSubmodel(core::tprojekt &project, const char *name,
                             std::initializer_list<core::TEntita *> members)
{
    core::TSubmodel *submodel = project.submodels.Add(project.NewSubmodel());
    submodel->SetName(name);
    for (core::TEntita *entity : members) {
        auto item = project.submodelItems.NewItem();
        item->Submodel = submodel->OID;
        item->Member = entity->OID;
        item->Position = {1, 1};
        project.submodelItems.Add(std::move(item));
    }
    return submodel;
}

// Column 1 holds the submodel name. The result is -1 when no row matches, which the cases also use
// to prove that a row has gone.
int RowOf(const TImpGrid &grid, const QString &name)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        if (grid.Cell(row, 1) == name)
            return row;
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test of its own, so a new case needs only a slot declared
// here and its body below.
class SubmodelsTest : public QObject
{
    Q_OBJECT
private slots:
    void NewSubmodelMembersWrittenBackOnOk();
    void RecheckedEntityStartsAtItsCurrentPlace();
    void WholeModelViewHasSettingsOnly();
    void SameNamesBlockOk();
    void CancelAfterDeleteKeepsSubmodelAndItems();
    void PreselectionBecomesTheMembers();
    void EditorChecksNameAndAsksBeforeDiscarding();
    void EditingOneSubmodelWritesItsItemsIntoTheModel();
};

// Follows a new submodel from the editor through the list window into the project, checking after
// each OK how far the change has got.
void SubmodelsTest::NewSubmodelMembersWrittenBackOnOk()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TEntita *customer = project->entities.Items(0);
    // Place and colour are set to recognisable values, because the new item is expected to take
    // both from its entity.
    customer->Position = {140, 70};
    customer->Colour = 0x00FF00;
    const int itemsBefore = project->submodelItems.Count();

    catalogs::Tf_submodely window(nullptr, *project);
    window.show();
    // Registered before the click on b_add, since the editor opens and closes inside that click.
    test::OnModal<catalogs::Tf_submodely_edit>([](catalogs::Tf_submodely_edit &editor) {
        QVERIFY(editor.e_nazev->isEnabled());
        editor.e_nazev->setText(QStringLiteral("Sales"));
        Entry(*editor.cmb1, "Customer")->setCheckState(Qt::Checked);
        editor.ch_shadowed->setChecked(true);
        editor.e_grid_roztec_x->setValue(25);
        editor.b_ok->click();
    });
    window.b_add->click();
    QVERIFY(RowOf(*window.grid, "Sales") >= 0);
    // The editor has been accepted and the row is in the grid, yet the project still has its old
    // item count: the members wait in the window until its own OK.
    QCOMPARE(project->submodelItems.Count(), itemsBefore);

    window.b_ok->click();
    QVERIFY(!window.isVisible());
    core::TSubmodel *sales = nullptr;
    for (core::TSubmodel *submodel : project->submodels)
        if (submodel->Name == "Sales")
            sales = submodel;
    // A new submodel must get an OID other than 0, because 0 belongs to the view of the whole
    // model.
    QVERIFY(sales != nullptr && sales->OID != 0);
    QVERIFY(sales->Shadowed);
    QCOMPARE(sales->GridX, 25);
    const auto members = Members(*project, sales->OID);
    QCOMPARE(members.size(), std::size_t(1));
    const core::Tsubmod_item *item = members.at("Customer");
    QCOMPARE(item->Position.x, 140);
    QCOMPARE(item->Position.y, 70);
    QCOMPARE(item->Colour, 0x00FF00);
    QVERIFY(project->changed);
}

void SubmodelsTest::RecheckedEntityStartsAtItsCurrentPlace()
{
    // Unchecking and rechecking a member must not bring its old item back. Customer's item starts
    // at 1 while the entity moves to 300, so the final x tells whether the item was made anew;
    // Order is left alone and must stay at 1.
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TEntita *customer = project->entities.Items(0);
    core::TEntita *order = project->entities.Items(1);
    core::TSubmodel *sales = AddSubmodel(*project, "Sales", {customer, order});
    const std::int32_t salesOID = sales->OID; // the window replaces the model's submodel objects
    // Kept to prove that the rechecked member ends up with a different item and not with the old
    // one moved.
    const std::int32_t oldCustomerItem = Members(*project, salesOID).at("Customer")->OID;
    customer->Position = {300, 400};

    catalogs::Tf_submodely window(nullptr, *project);
    window.show();
    window.grid->setCurrentCell(RowOf(*window.grid, "Sales"), 1);
    test::OnModal<catalogs::Tf_submodely_edit>([](catalogs::Tf_submodely_edit &editor) {
        QVERIFY(Entry(*editor.cmb1, "Order")->checkState() == Qt::Checked);
        QListWidgetItem *entry = Entry(*editor.cmb1, "Customer");
        // The two changes cancel out in the list but not in the items: the first drops the member,
        // the second adds it again at the entity's present place.
        entry->setCheckState(Qt::Unchecked);
        entry->setCheckState(Qt::Checked);
        editor.b_ok->click();
    });
    window.b_edit->click();
    window.b_ok->click();

    const auto members = Members(*project, salesOID);
    QCOMPARE(members.size(), std::size_t(2));
    QVERIFY(members.at("Customer")->OID != oldCustomerItem);
    QCOMPARE(members.at("Customer")->Position.x, 300);
    QCOMPARE(members.at("Order")->Position.x, 1); // untouched member keeps its placement
}

// The submodel with OID 0 appears in the grid as "Main diagram". It can't be deleted or renamed,
// but its display settings can be edited, and doing so must leave its items as they were.
void SubmodelsTest::WholeModelViewHasSettingsOnly()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    catalogs::Tf_submodely window(nullptr, *project);
    window.show();
    const int main = RowOf(*window.grid, "Main diagram");
    QVERIFY(main >= 0);
    window.grid->setCurrentCell(main, 1);
    window.b_delete->click();
    // The deletion is refused outright: one warning and no question, and the row keeps its index.
    QCOMPARE(fixture.reporter.count(MessageKind::Warning), std::size_t(1));
    QCOMPARE(fixture.reporter.questions(), std::size_t(0));
    QCOMPARE(RowOf(*window.grid, "Main diagram"), main);

    test::OnModal<catalogs::Tf_submodely_edit>([](catalogs::Tf_submodely_edit &editor) {
        QVERIFY(!editor.e_nazev->isEnabled());
        // The first tab is hidden, not just disabled, so the editor has to open with TabSheet2 as
        // the current page.
        QVERIFY(!editor.PageControl1->isTabVisible(editor.PageControl1->indexOf(editor.TabSheet1)));
        QVERIFY(editor.PageControl1->currentWidget() == editor.TabSheet2);
        editor.ch_grid_show->setChecked(true);
        editor.b_ok->click();
    });
    window.b_edit->click();
    // Counted before the window's OK, which is the step that writes back and could disturb the
    // items.
    const std::size_t mainItems = Members(*project, 0).size();
    window.b_ok->click();
    QVERIFY(project->submodels.ByOID(0)->ShowGrid);
    QCOMPARE(Members(*project, 0).size(), mainItems);
}

// The two names differ only in case and a leading blank, and OK must still treat them as equal. It
// reports one error, stays open and leaves the project's dump unchanged.
void SubmodelsTest::SameNamesBlockOk()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    AddSubmodel(*project, "Sales", {});
    AddSubmodel(*project, " sales", {});
    const core::StringList before = Dump(*project);
    catalogs::Tf_submodely window(nullptr, *project);
    window.show();
    window.b_ok->click();
    QVERIFY(window.isVisible());
    QCOMPARE(fixture.reporter.count(MessageKind::Error), std::size_t(1));
    QVERIFY(Dump(*project) == before);
}

// A deletion confirmed in the list window is still only pending, so cancelling the window must
// leave the submodel and its items in the project.
void SubmodelsTest::CancelAfterDeleteKeepsSubmodelAndItems()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    AddSubmodel(*project, "Sales", {project->entities.Items(0)});
    const core::StringList before = Dump(*project);

    catalogs::Tf_submodely window(nullptr, *project);
    window.show();
    window.grid->setCurrentCell(RowOf(*window.grid, "Sales"), 1);
    // Each reply is queued before the click that raises the question. No keeps the row; Yes,
    // further down, removes it.
    fixture.reporter.Reply(Answer::No);
    window.b_delete->click();
    QVERIFY(RowOf(*window.grid, "Sales") >= 0);
    QVERIFY(fixture.reporter.entries.back().text.find("Sales") != std::string::npos);
    fixture.reporter.Reply(Answer::Yes);
    window.b_delete->click();
    QCOMPARE(RowOf(*window.grid, "Sales"), -1);

    // Cancel now asks as well, because the deletion would be lost: No keeps the window open and
    // Yes closes it.
    fixture.reporter.Reply(Answer::No);
    window.b_cancel->click();
    QVERIFY(window.isVisible());
    fixture.reporter.Reply(Answer::Yes);
    window.b_cancel->click();
    QVERIFY(!window.isVisible());
    QVERIFY(Dump(*project) == before);
}

// The entities passed as the last constructor argument replace the present members instead of
// joining them: the submodel holds Customer, Order is passed, and only Order is checked.
void SubmodelsTest::PreselectionBecomesTheMembers()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TEntita *customer = project->entities.Items(0);
    core::TEntita *order = project->entities.Items(1);
    core::TSubmodel *sales = AddSubmodel(*project, "Sales", {customer});
    // The editor changes this copy of the items, so the result is read from the copy and not from
    // the project.
    catalogs::SubmodelItems items = project->CopyAllSubmodelItems();
    catalogs::Tf_submodely_edit editor(nullptr, *project, items, *sales, {order});
    QVERIFY(Entry(*editor.cmb1, "Customer")->checkState() == Qt::Unchecked);
    QVERIFY(Entry(*editor.cmb1, "Order")->checkState() == Qt::Checked);
    editor.b_ok->click();
    std::vector<std::int32_t> members;
    for (const auto &item : items)
        if (item->Submodel == sales->OID)
            members.push_back(item->Member);
    QCOMPARE(members, std::vector<std::int32_t>{order->OID});
}

// Checks first that a name made only of blanks is refused, then that Cancel asks exactly when
// something was changed.
void SubmodelsTest::EditorChecksNameAndAsksBeforeDiscarding()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TSubmodel *sales = AddSubmodel(*project, "Sales", {});
    catalogs::SubmodelItems items = project->CopyAllSubmodelItems();
    {
        catalogs::Tf_submodely_edit editor(nullptr, *project, items, *sales);
        editor.show();
        editor.e_nazev->setText(QStringLiteral("  "));
        editor.b_ok->click();
        QVERIFY(editor.isVisible());
        QCOMPARE(fixture.reporter.count(MessageKind::Error), std::size_t(1));
        QCOMPARE(sales->Name, std::string("Sales"));
    }
    // Each case makes at most one change; asks tells whether Cancel must then put a question.
    // Setting, name and membership are tried separately, since each has to be noticed by itself.
    struct Case
    {
        std::function<void(catalogs::Tf_submodely_edit &)> change;
        bool asks;
    } cases[] = {
        {[](catalogs::Tf_submodely_edit &) {}, false},
        {[](catalogs::Tf_submodely_edit &e) { e.ch_fyzicky_pohled->setChecked(true); }, true},
        {[](catalogs::Tf_submodely_edit &e) { e.e_nazev->setText(QStringLiteral("Other")); }, true},
        {[](catalogs::Tf_submodely_edit &e) { Entry(*e.cmb1, "Order")->setCheckState(Qt::Checked); }, true},
    };
    for (const Case &c : cases) {
        // The reporter counts questions over the whole test, so only the difference from this
        // value belongs to the current case.
        const std::size_t asked = fixture.reporter.questions();
        catalogs::Tf_submodely_edit editor(nullptr, *project, items, *sales);
        editor.show();
        c.change(editor);
        if (c.asks)
            fixture.reporter.Reply(Answer::Yes);
        editor.b_cancel->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(fixture.reporter.questions() - asked, std::size_t(c.asks ? 1 : 0));
        // Whatever was changed in the widgets, the submodel object itself must be untouched after
        // Cancel.
        QCOMPARE(sales->Name, std::string("Sales"));
        QVERIFY(!sales->PhysicalView);
    }
}

// EditSubmodel returns false after Cancel and true after OK. There is no list window to confirm
// here, so the project itself is checked after each call.
void SubmodelsTest::EditingOneSubmodelWritesItsItemsIntoTheModel()
{
    test::ModelFixture fixture;
    auto project = fixture.NewProject();
    test::FillSampleModel(*project);
    core::TEntita *customer = project->entities.Items(0);
    core::TEntita *order = project->entities.Items(1);
    core::TSubmodel *sales = AddSubmodel(*project, "Sales", {customer});
    // Everything except the one Customer item of Sales. After OK the total must be this number
    // plus one, which shows that Order's item replaced Customer's and no other submodel lost or
    // gained any.
    const int otherItems = project->submodelItems.Count() - 1;

    test::OnModal<catalogs::Tf_submodely_edit>(
        [](catalogs::Tf_submodely_edit &editor) { editor.b_cancel->click(); });
    QVERIFY(!catalogs::EditSubmodel(*project, *sales, {order}));
    QCOMPARE(Members(*project, sales->OID).count("Customer"), std::size_t(1));

    test::OnModal<catalogs::Tf_submodely_edit>([](catalogs::Tf_submodely_edit &editor) {
        QVERIFY(Entry(*editor.cmb1, "Order")->checkState() == Qt::Checked);
        editor.b_ok->click();
    });
    QVERIFY(catalogs::EditSubmodel(*project, *sales, {order}));
    const auto members = Members(*project, sales->OID);
    QCOMPARE(members.size(), std::size_t(1));
    QCOMPARE(members.count("Order"), std::size_t(1));
    QCOMPARE(project->submodelItems.Count(), otherItems + 1);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SubmodelsTest)
#include "submodels_test.moc"
