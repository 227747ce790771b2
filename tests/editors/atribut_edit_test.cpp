/*
 * Drives the attribute editor through its named widgets and checks what it shows, what it locks,
 * what it refuses and what it writes back. Each test builds its own sample model, sets the type
 * set capabilities and attribute values first and only then constructs the form, which takes its
 * starting state from them. A slot ending in _data supplies the rows for the slot of the same name
 * without that ending. Where a refusal or a cancel is expected, a text dump of the project from
 * before the form was built is compared with one taken afterwards.
 */
#include "editor_fixture.h"
#include "editors/atribut_edit.h"
#include "editors/editor_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace veltrix;
using namespace veltrix::test;

// Qt Test runs the private slots as tests; foreignKey stays outside that section so that it is not
// run as one.
class AtributEditTest : public QObject
{
    Q_OBJECT

private:
    // Finds the first attribute in list order whose oidFKAtr is not 0. It throws when there is
    // none, so callers may use the pointer without a null check.
    static core::TAtribut *foreignKey(EditorModel &model)
    {
        for (core::TAtribut *attribute : model.project->attributes)
            if (attribute->oidFKAtr != 0)
                return attribute;
        throw std::logic_error("the sample has no foreign key");
    }

private slots:
    // The attribute comes from NewItem and is not added to the project, so the form has to supply
    // the defaults, CHAR with length 10, for an item still outside the list.
    void newAttributeOpensWithDefaultType()
    {
        EditorModel model;
        auto attribute = model.project->attributes.NewItem();
        Tf_atribut_edit form(*model.project, *attribute, "CUSTOMER");
        QCOMPARE(Control<QComboBox>(form, "c_typ")->currentText(), QString("CHAR"));
        QCOMPARE(Control<QLineEdit>(form, "e_length")->text(), QString("10"));
        // isHidden is asked because this form is not shown, and isVisible is false for all
        // children of a window that is not shown.
        QVERIFY(!Control<QLineEdit>(form, "e_length")->isHidden());
        QVERIFY(Control<QLineEdit>(form, "e_decim")->isHidden());
    }

    void domainHidesLengthAndShowsItsTextsReadOnly()
    {
        EditorModel model;
        // With checks switched on in the type set, the disabled e_check further down can only be
        // the work of the chosen domain.
        model.set().Checks = 1;
        core::TAtribut *name = model.attribute("name");
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        auto *type = Control<QComboBox>(form, "c_typ");
        QCOMPARE(type->currentText(), QString("CHAR"));
        type->setCurrentText("Money");
        QVERIFY(Control<QLineEdit>(form, "e_length")->isHidden());
        QVERIFY(Control<QLineEdit>(form, "e_decim")->isHidden());
        QCOMPARE(Control<QLabel>(form, "Label5")->text(), QString("NUMERIC(12,2)"));
        auto *check = Control<QLineEdit>(form, "e_check");
        QCOMPARE(check->text(), QString("VALUE >= 0"));
        QVERIFY(!check->isEnabled());
        QVERIFY(editors::ShownInFormColour(check));

        // Back to a type: the attribute's own texts return, editable.
        type->setCurrentText("INTEGER");
        QVERIFY(check->isEnabled());
        QCOMPARE(check->text(), QString());
        QVERIFY(!editors::ShownInFormColour(check));
    }

    void keyFieldsLockedForForeignKeysAndRoleNameOnlyForThem_data()
    {
        QTest::addColumn<bool>("isForeignKey");
        QTest::newRow("foreign key") << true;
        QTest::newRow("own attribute") << false;
    }
    // The role name is the mirror image of the key fields: it is open exactly when name, type,
    // length, decimals and key box are locked, and it takes the form colour when locked.
    void keyFieldsLockedForForeignKeysAndRoleNameOnlyForThem()
    {
        QFETCH(bool, isForeignKey);
        EditorModel model;
        core::TAtribut *attribute = isForeignKey ? foreignKey(model) : model.attribute("name");
        Tf_atribut_edit form(*model.project, *attribute, "ORDER");
        // Enabled and hidden are separate states. For the CHAR attribute the decimals edit is
        // hidden, yet it must still report itself enabled.
        for (const char *name : {"e_nazev", "c_typ", "e_length", "e_decim", "ch_key"})
            QCOMPARE(Control<QWidget>(form, name)->isEnabled(), !isForeignKey);
        QCOMPARE(Control<QLineEdit>(form, "E_rolename")->isEnabled(), isForeignKey);
        QCOMPARE(editors::ShownInFormColour(Control<QWidget>(form, "E_rolename")), !isForeignKey);
    }

    void takenOverAttributesFollowTheSynchronisationMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("texts follow the parent") << 0;
        QTest::newRow("texts may differ") << 1;
    }
    // The mode decides only about the four texts; the name stays locked and the role name open in
    // both rows. Defaults and checks are switched on so that the type set does not lock those
    // texts by itself.
    void takenOverAttributesFollowTheSynchronisationMode()
    {
        QFETCH(int, mode);
        EditorModel model;
        model.set().Defaults = 1;
        model.set().Checks = 1;
        model.project->synchronisationMode = static_cast<std::uint8_t>(mode);
        core::TAtribut *name = model.attribute("name");
        name->TakeOver = true;
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        QVERIFY(!Control<QLineEdit>(form, "e_nazev")->isEnabled());
        QVERIFY(Control<QLineEdit>(form, "E_rolename")->isEnabled());
        for (const char *text : {"e_default", "e_check", "e_def", "e_def2"})
            QCOMPARE(Control<QLineEdit>(form, text)->isEnabled(), mode != 0);
    }

    // The first row breaks both bounds and expects the length message, which fixes the order of
    // the checks: length before decimals, and one error only.
    void rangeMessagesNameTheBrokenBound_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("length below, decimals above") << "0"
                                                      << "9"
                                                      << "smallest is 1";
        QTest::newRow("length above") << "19"
                                      << "2"
                                      << "largest is 18";
        QTest::newRow("decimals above") << "10"
                                        << "9"
                                        << "decimals 9 is too large";
        // A length that is not a number ends in the same message as a length of 0.
        QTest::newRow("no number") << "ten"
                                   << "2"
                                   << "smallest is 1";
    }
    void rangeMessagesNameTheBrokenBound()
    {
        QFETCH(QString, length);
        QFETCH(QString, decimals);
        QFETCH(QString, expected);
        EditorModel model;
        core::TAtribut *name = model.attribute("name");
        const std::string before = model.dump();
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        form.show();
        // The attribute starts as CHAR, which takes no decimals; NUMERIC brings both bounds into
        // play.
        Control<QComboBox>(form, "c_typ")->setCurrentText("NUMERIC");
        Control<QLineEdit>(form, "e_length")->setText(length);
        Control<QLineEdit>(form, "e_decim")->setText(decimals);
        Click(form, "b_ok");
        QCOMPARE(model.reporter().count(core::MessageKind::Error), std::size_t(1));
        QVERIFY2(model.errors().find(expected.toStdString()) != std::string::npos, model.errors().c_str());
        QVERIFY(form.isVisible());
        QVERIFY(!form.confirmed());
        QCOMPARE(model.dump(), before);
    }

    // Two spaces count as blank, so the column name is made from "Unit price" with the space
    // turned into an underscore; a given PRICE must survive.
    void leavingTheNameFillsOnlyABlankColumnName_data()
    {
        QTest::addColumn<QString>("columnName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << "  "
                               << "Unit_price";
        QTest::newRow("given") << "PRICE"
                               << "PRICE";
    }
    void leavingTheNameFillsOnlyABlankColumnName()
    {
        QFETCH(QString, columnName);
        QFETCH(QString, expected);
        EditorModel model;
        auto attribute = model.project->attributes.NewItem();
        Tf_atribut_edit form(*model.project, *attribute, "ITEMS");
        Control<QLineEdit>(form, "e_colname")->setText(columnName);
        Control<QLineEdit>(form, "e_nazev")->setText("Unit price");
        // The handler is called by its name as text, so a rename is not caught by the compiler:
        // the call would just fail and the blank row would keep its two spaces.
        QMetaObject::invokeMethod(&form, "e_nazevExit");
        QCOMPARE(Control<QLineEdit>(form, "e_colname")->text(), expected);
    }

    // The entname part of the rule is filled with the table name given to the constructor. With
    // "ORDERS" and the role name "buyer id" the rule yields ORDERS_buyer_id.
    void columnNameRuleUsesTheGivenTableName()
    {
        EditorModel model;
        model.project->columnNameRule = "%entname%_%atrname%";
        core::TAtribut *attribute = foreignKey(model);
        Tf_atribut_edit form(*model.project, *attribute, "ORDERS");
        auto *role = Control<QLineEdit>(form, "E_rolename");
        role->setText("buyer id");
        form.e_colnameDragDrop(role);
        QCOMPARE(Control<QLineEdit>(form, "e_colname")->text(), QString("ORDERS_buyer_id"));
        // Only tagged edits may be dropped.
        form.e_colnameDragDrop(Control<QLineEdit>(form, "e_nazev"));
        QCOMPARE(Control<QLineEdit>(form, "e_colname")->text(), QString("ORDERS_buyer_id"));
        // The button builds the name from the attribute's own name, customer_id, although the role
        // name edit still holds "buyer id".
        Click(form, "SpeedButton1");
        QCOMPARE(Control<QLineEdit>(form, "e_colname")->text(), QString("ORDERS_customer_id"));
    }

    void primaryKeyMustBeNotNullWhenTheTypeSetSaysSo()
    {
        EditorModel model;
        model.set().NotNull = 1;
        model.set().KeyImpliesNotNull = 1;
        core::TAtribut *name = model.attribute("name");
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        form.show();
        auto *key = Control<QCheckBox>(form, "ch_key");
        auto *notNull = Control<QCheckBox>(form, "ch_notnull");
        // A real click is needed here: setChecked would emit toggled but not clicked.
        QTest::mouseClick(key, Qt::LeftButton);
        QVERIFY(notNull->isChecked());
        // Ticking the key has ticked not null as well, but the user can still untick it, so OK has
        // to check the pair again and must store neither flag when it refuses.
        notNull->setChecked(false);
        Click(form, "b_ok");
        QVERIFY(model.errors().find("must be not null") != std::string::npos);
        QVERIFY(!name->AtrPK);
        notNull->setChecked(true);
        Click(form, "b_ok");
        // The earlier error stays in the reporter, so success is read from confirmed and the
        // stored flags, not from an empty error list.
        QVERIFY(form.confirmed());
        QVERIFY(name->AtrPK && name->AtrNotNull);
    }

    void typeSetCapabilitiesDisableFields()
    {
        EditorModel model;
        model.set().Defaults = 0;
        model.set().Checks = 1;
        model.set().NotNull = 0;
        core::TAtribut *name = model.attribute("name");
        // The attribute holds a default and a not null flag on purpose: the form must show both as
        // empty when the type set lacks them, not merely disable the fields.
        name->AtrDefault = "'x'";
        name->AtrNotNull = true;
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        QVERIFY(!Control<QLineEdit>(form, "e_default")->isEnabled());
        QCOMPARE(Control<QLineEdit>(form, "e_default")->text(), QString());
        QVERIFY(Control<QLineEdit>(form, "e_check")->isEnabled());
        QVERIFY(!Control<QCheckBox>(form, "ch_notnull")->isEnabled());
        QVERIFY(!Control<QCheckBox>(form, "ch_notnull")->isChecked());
        QVERIFY(!Control<QLineEdit>(form, "e_constraint")->isEnabled());
    }

    void okWritesBackAndFillsTheGeneratedColumnName()
    {
        EditorModel model;
        core::TAtribut *name = model.attribute("name");
        // The remembered column name is emptied first, so the JMENO found at the end must have
        // been written by OK.
        name->remembered.Set(core::RememberedTexts::ColName, "");
        Tf_atribut_edit form(*model.project, *name, "CUSTOMER");
        form.show();
        Control<QLineEdit>(form, "e_nazev")->setText(QString::fromUtf8("Jméno"));
        Control<QLineEdit>(form, "e_colname")->setText("JMENO");
        Control<QComboBox>(form, "c_typ")->setCurrentText("Money");
        Click(form, "b_ok");
        QVERIFY2(form.confirmed(), model.errors().c_str());
        QVERIFY(form.changed());
        // The accented letter is two bytes in the UTF-8 input and the single byte E9 in the model.
        // The escape ends at n because n is no hex digit; a letter from a to f there would become
        // part of it.
        QCOMPARE(name->Name, std::string("Jm\xE9no"));
        QCOMPARE(name->oidDict, model.project->dictionary.Items(0)->OID);
        // A domain and a direct type exclude each other: choosing Money sets oidDict and leaves
        // oidType at 0.
        QCOMPARE(name->oidType, 0);
        QCOMPARE(std::string(name->remembered.Get(core::RememberedTexts::ColName)), std::string("JMENO"));
    }

    // The answer column matters only in rows with one question; elsewhere its 0 is a filler.
    void cancelAsksOnlyAboutRealChanges_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closes");
        QTest::newRow("untouched") << false << true << 0 << 0 << true;
        QTest::newRow("changed, yes") << true << true << int(core::Answer::Yes) << 1 << true;
        QTest::newRow("changed, no") << true << true << int(core::Answer::No) << 1 << false;
        QTest::newRow("changed, confirmation off") << true << false << 0 << 0 << true;
    }
    void cancelAsksOnlyAboutRealChanges()
    {
        QFETCH(bool, edit);
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, closes);
        EditorModel model;
        model.fixture.settings.confirmDiscard = confirm;
        // The reply has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        if (questions > 0)
            model.reporter().Reply(core::Answer(answer));
        core::TAtribut *name = model.attribute("total");
        const std::string before = model.dump();
        Tf_atribut_edit form(*model.project, *name, "ORDER");
        form.show();
        if (edit)
            Control<QLineEdit>(form, "e_description")->setText("changed");
        Click(form, "b_cancel");
        QCOMPARE(model.reporter().questions(), std::size_t(questions));
        QCOMPARE(form.isVisible(), !closes);
        QVERIFY(!form.confirmed());
        QCOMPARE(model.dump(), before);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(AtributEditTest)
#include "atribut_edit_test.moc"
