/*
 * Covers the gallery of stored model fragments: its list window, the properties dialog, inserting
 * an item into a model and storing the clipboard as a new item. Modal dialogs block the call that
 * opens them, so the tests queue the dialog's clicks with test::OnModal just before that call;
 * answers to questions are queued in fixture.reporter in the same way. The gallery and the
 * clipboard both belong to fixture.settings, and the functions under test work on these same
 * objects, so results are read there afterwards.
 */
#include "catalogs/galer.h"
#include "catalogs/galer_polozka.h"
#include "catalogs/modal.h"
#include "core/galerie.h"
#include "support/model_fixture.h"
#include "support/sample_model.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <set>

using namespace veltrix;
using core::Answer;

namespace {

constexpr std::uint16_t kOtherSet = 2;
// The second set's default type is 88, so an attribute that ends with 77 was matched by its
// conversion key and did not just fall back to the default.
constexpr std::int32_t kInt4 = 77;

// A second type set whose integer type is found by its conversion key.
void AddOtherTypeSet(test::ModelFixture &fixture)
{
    auto set = std::make_unique<core::TTyp_sady>();
    set->OID = kOtherSet;
    set->Name = "Other SQL";
    set->TableNameLength = set->ColumnNameLength = set->IndexNameLength = 31;
    set->DefaultType = 88;
    fixture.addType(*set, kInt4, "INT4", false, false).ConversionKey = "int";
    fixture.addType(*set, 88, "TEXT", false, false);
    // set is null after this move, so its types are added before.
    fixture.settings.sady.Add(std::move(set));
    // Both integer types need the same key: the match goes from this one to INT4 in the other set.
    fixture.typeSet().Types.ByOID(fixture.kInteger)->ConversionKey = "int";
}

// A gallery item holding the Customer entity of the sample model, with its attributes.
core::TGalerPolozka *AddCustomerItem(test::ModelFixture &fixture, core::tprojekt &source, const char *name)
{
    // This is the shared clipboard of the settings, so whatever it held is lost, and it is left
    // empty.
    core::TSchranka &clipboard = fixture.settings.schranka;
    clipboard.Clear();
    clipboard.sourceProject = &source;
    clipboard.sourceTypeSet = source.typeSetId;
    clipboard.AddObject(*source.entities.Items(0));
    clipboard.FinishCopy();
    auto item = fixture.settings.galerie.NewItem();
    item->SetName(name);
    item->Author = "Eva";
    item->Notes = {"first", "second"};
    // The copy must come before Clear; the fragment keeps its content when the clipboard is
    // emptied.
    item->Fragment.CopyFrom(clipboard);
    clipboard.Clear();
    // The gallery owns the item; the pointer returned is valid until the item is deleted.
    return fixture.settings.galerie.Add(std::move(item));
}

QStringList RowTexts(const QTreeWidget &list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts << list.topLevelItem(row)->text(column);
    return texts;
}

} // namespace

class GalleryTest : public QObject
{
    Q_OBJECT
private slots:
    void EmptyGalleryHasNoRowsAndNoInsert();
    void RowsShowItemsAndSelectionChoosesMenu();
    void DeleteOnlyOnYes();
    void PropertiesWrittenOnlyOnOk();
    void InsertedItemGetsFreshOidsAndFittedTypes();
    void AddingTheClipboardToTheGallery();
};

void GalleryTest::EmptyGalleryHasNoRowsAndNoInsert()
{
    test::ModelFixture fixture;
    catalogs::Tf_galer window(nullptr, fixture.settings.galerie);
    QCOMPARE(window.LV->topLevelItemCount(), 0);
    QVERIFY(!window.b_vlozit->isEnabled());
    QVERIFY(window.Detaily1->isChecked());
    QVERIFY(window.PopupFor(QPoint(3, 4)) == window.PopupMenu1);
    // click() on a disabled button does nothing, so InsertChosen is also called directly to see
    // that it refuses without a selection.
    window.b_vlozit->click();
    QVERIFY(!window.InsertChosen());
}

void GalleryTest::RowsShowItemsAndSelectionChoosesMenu()
{
    test::ModelFixture fixture;
    auto source = fixture.NewProject();
    test::FillSampleModel(*source);
    AddCustomerItem(fixture, *source, "Customers");
    core::TGalerPolozka *unknown = AddCustomerItem(fixture, *source, "Foreign");
    // No type set has this OID, so the database cell of the row must stay empty.
    unknown->Fragment.sourceTypeSet = 999;

    catalogs::Tf_galer window(nullptr, fixture.settings.galerie);
    QCOMPARE(window.LV->topLevelItemCount(), 2);
    const QStringList first = RowTexts(*window.LV, 0);
    QCOMPARE(first.mid(0, 3), (QStringList{"Customers", "Test SQL", "Eva"}));
    QVERIFY(!first[3].isEmpty());
    QCOMPARE(RowTexts(*window.LV, 1)[1], QString());

    window.LV->topLevelItem(1)->setSelected(true);
    QVERIFY(window.b_vlozit->isEnabled());
    QVERIFY(window.Chosen() == unknown);
    QPoint at;
    QVERIFY(window.PopupFor(QPoint(3, 4), &at) == window.PopupMenu2);
    // The menu position is the given point moved by 15 in both directions, here (3, 4) to (18,
    // 19), in screen coordinates.
    QCOMPARE(at, window.LV->viewport()->mapToGlobal(QPoint(18, 19)));
    window.LV->clearSelection();
    QVERIFY(!window.b_vlozit->isEnabled());

    window.Seznam1->trigger();
    QVERIFY(window.Seznam1->isChecked() && !window.Detaily1->isChecked());
    QVERIFY(window.Style() == catalogs::Tf_galer::ViewStyle::List);
    // Column 2 holds the author, which the list view does not show.
    QVERIFY(window.LV->isColumnHidden(2));
}

void GalleryTest::DeleteOnlyOnYes()
{
    test::ModelFixture fixture;
    auto source = fixture.NewProject();
    test::FillSampleModel(*source);
    AddCustomerItem(fixture, *source, "Keep");
    AddCustomerItem(fixture, *source, "Drop");
    catalogs::Tf_galer window(nullptr, fixture.settings.galerie);
    window.LV->topLevelItem(1)->setSelected(true);
    for (Answer answer : {Answer::Cancel, Answer::No}) {
        // The reply must be queued before the action, which asks its question while trigger()
        // runs.
        fixture.reporter.Reply(answer);
        window.Zruit1->trigger();
        QCOMPARE(fixture.settings.galerie.Count(), 2);
        QCOMPARE(window.LV->topLevelItemCount(), 2);
    }
    QVERIFY(fixture.reporter.entries.back().text.find("Drop") != std::string::npos);
    fixture.reporter.Reply(Answer::Yes);
    window.Zruit1->trigger();
    QCOMPARE(fixture.settings.galerie.Count(), 1);
    QCOMPARE(fixture.settings.galerie.Items(0)->Name, std::string("Keep"));
    QCOMPARE(window.LV->topLevelItemCount(), 1);
    // The selected row is gone, so nothing is chosen for inserting although Keep is still listed.
    QVERIFY(!window.b_vlozit->isEnabled());
}

void GalleryTest::PropertiesWrittenOnlyOnOk()
{
    test::ModelFixture fixture;
    auto source = fixture.NewProject();
    test::FillSampleModel(*source);
    core::TGalerPolozka *item = AddCustomerItem(fixture, *source, "Customers");
    catalogs::Tf_galer window(nullptr, fixture.settings.galerie);
    window.LV->topLevelItem(0)->setSelected(true);

    test::OnModal<catalogs::Tf_galer_polozka>([](catalogs::Tf_galer_polozka &properties) {
        QCOMPARE(properties.e_databaze->text(), QStringLiteral("Test SQL"));
        QCOMPARE(properties.m_poznamka->toPlainText(), QStringLiteral("first\nsecond"));
        QCOMPARE(properties.tree->topLevelItemCount(), 1);
        QCOMPARE(properties.tree->topLevelItem(0)->text(0), QStringLiteral("Customer"));
        QCOMPARE(properties.tree->topLevelItem(0)->childCount(), 2);
        properties.e_nazev->setText(QStringLiteral("Renamed"));
        properties.b_cancel->click();
    });
    // trigger() returns after the dialog has closed, so the checks below see the result of the
    // cancelled edit.
    window.Vlastnosti1->trigger();
    QCOMPARE(window.LV->topLevelItem(0)->text(0), QStringLiteral("Customers"));
    QCOMPARE(item->Name, std::string("Customers"));

    test::OnModal<catalogs::Tf_galer_polozka>([](catalogs::Tf_galer_polozka &properties) {
        // 8 characters and 60 more make 68, of which the item keeps 50.
        properties.e_nazev->setText(QStringLiteral("Clients ") + QString(60, QLatin1Char('x')));
        properties.e_autor->setText(QStringLiteral("Petr Č."));
        properties.m_poznamka->setPlainText(QStringLiteral("one\ntwo\nthree"));
        properties.b_ok->click();
    });
    window.LVDblClick();
    QCOMPARE(item->Name.size(), std::size_t(50));
    // Č is stored as the single byte 0xC8, as in Windows-1250.
    QCOMPARE(item->Author, std::string("Petr \xC8."));
    QCOMPARE(item->Notes.size(), std::size_t(3));
    QCOMPARE(RowTexts(*window.LV, 0)[2], QStringLiteral("Petr Č."));
    QVERIFY(window.LV->topLevelItem(0)->text(0).startsWith(QStringLiteral("Clients xxx")));
}

void GalleryTest::InsertedItemGetsFreshOidsAndFittedTypes()
{
    test::ModelFixture fixture;
    AddOtherTypeSet(fixture);
    auto source = fixture.NewProject();
    test::FillSampleModel(*source);
    AddCustomerItem(fixture, *source, "Customers");

    core::tprojekt target;
    // Needs the set registered by AddOtherTypeSet. The model gets a Customer of its own, so the
    // paste meets an equal name.
    target.InitNewModel(kOtherSet);
    target.AddEntity()->SetName("Customer");
    // Cleared so that the check of changed after the insert proves that the paste set it.
    target.changed = false;
    std::set<std::int32_t> entityOIDs;
    for (const core::TEntita *entity : target.entities)
        entityOIDs.insert(entity->OID);

    // Cancel inserts nothing.
    test::OnModal<catalogs::Tf_galer>([](catalogs::Tf_galer &window) { window.b_cancel->click(); });
    QVERIFY(!catalogs::InsertFromGallery(target, nullptr));
    QCOMPARE(target.entities.Count(), 1);

    test::OnModal<catalogs::Tf_galer>([](catalogs::Tf_galer &window) {
        window.LV->topLevelItem(0)->setSelected(true);
        window.b_vlozit->click();
    });
    QVERIFY(catalogs::InsertFromGallery(target, nullptr));
    QCOMPARE(target.entities.Count(), 2);
    const core::TEntita *pasted = target.entities.Items(1);
    QCOMPARE(pasted->Name, std::string("Customer")); // no renaming from the gallery
    QVERIFY(!entityOIDs.contains(pasted->OID));
    QVERIFY(target.changed);
    int attributes = 0;
    // The entity added by hand has no attributes, so all of these come from the paste and must
    // point to the new OID. Their types must exist in the target's set: customer_id becomes 77
    // through the key int, others may take the default 88.
    for (const core::TAtribut *attribute : target.attributes) {
        QCOMPARE(attribute->oidEnt, pasted->OID);
        QVERIFY(attribute->oidType == kInt4 || attribute->oidType == 88);
        if (attribute->Name == "customer_id")
            QCOMPARE(attribute->oidType, kInt4);
        ++attributes;
    }
    QCOMPARE(attributes, 2);

    // A design window pastes and places the content itself.
    const core::TSchranka *handed = nullptr;
    test::OnModal<catalogs::Tf_galer>([](catalogs::Tf_galer &window) {
        window.LV->topLevelItem(0)->setSelected(true);
        window.b_vlozit->click();
    });
    QVERIFY(
        catalogs::InsertFromGallery(target, nullptr, [&](core::TSchranka &content) { handed = &content; }));
    // The callback gets the gallery's own fragment by reference, not a copy, and the target stays
    // at 2 entities because the callback only notes the address.
    QVERIFY(handed == &fixture.settings.galerie.Items(0)->Fragment);
    QCOMPARE(target.entities.Count(), 2);
}

void GalleryTest::AddingTheClipboardToTheGallery()
{
    test::ModelFixture fixture;
    auto source = fixture.NewProject();
    test::FillSampleModel(*source);
    core::TSchranka &clipboard = fixture.settings.schranka;
    auto fill = [&] {
        clipboard.Clear();
        clipboard.sourceProject = source.get();
        clipboard.sourceTypeSet = source->typeSetId;
        clipboard.AddObject(*source->entities.Items(1));
        clipboard.FinishCopy();
    };
    fill();
    test::OnModal<catalogs::Tf_galer_polozka>([](catalogs::Tf_galer_polozka &p) { p.b_cancel->click(); });
    QVERIFY(!catalogs::AddToGallery(clipboard, nullptr));
    QCOMPARE(fixture.settings.galerie.Count(), 0);
    // A cancelled dialog keeps the clipboard, so the second attempt can use it without another
    // fill().
    QVERIFY(!clipboard.IsEmpty());

    test::OnModal<catalogs::Tf_galer_polozka>([](catalogs::Tf_galer_polozka &p) {
        p.e_nazev->setText(QStringLiteral("Orders"));
        p.b_ok->click();
    });
    QVERIFY(catalogs::AddToGallery(clipboard, nullptr));
    QCOMPARE(fixture.settings.galerie.Count(), 1);
    const core::TGalerPolozka &item = *fixture.settings.galerie.Items(0);
    QCOMPARE(item.Name, std::string("Orders"));
    QCOMPARE(item.Fragment.entities.Count(), 1);
    QCOMPARE(item.Fragment.entities.Items(0)->Name, std::string("Order"));
    // Success empties the clipboard, while the item keeps its own content.
    QVERIFY(clipboard.IsEmpty());
}

QTEST_MAIN(GalleryTest)
#include "gallery_test.moc"
