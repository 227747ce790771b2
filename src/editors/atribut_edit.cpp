/*
 * Runs the dialog for one attribute on a working copy, m_copy, and writes the caller's attribute
 * once OK passes the checks. Data goes from the copy into the widgets in showCopy and back in
 * readForm, which both OK and Cancel call before they judge the copy. applyTypeChoice decides
 * which fields can be edited, from the chosen type or domain, the project's type set and the
 * attribute's foreign-key state; it runs at the end of construction and again when the type box
 * changes. The rows of c_typ and the entries of m_choices run in parallel.
 */
#include "editors/atribut_edit.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "editors/editor_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace veltrix::core;
using veltrix::editors::A;
using veltrix::editors::Q;
using veltrix::editors::ShowInFormColour;

namespace {

// Text that ParseDecimal gives no number for counts as 0. Nothing is reported here; for an
// attribute with its own type, checksPass hands the resulting numbers to CheckRange.
std::int32_t WholeNumber(const QLineEdit *edit)
{
    return ParseDecimal(Trim(A(edit->text()))).value_or(0);
}

// Of the fields disabled through this, applyTypeChoice turns just the check, the default and the
// two definitions back on; the others depend on the type set or the attribute and not on the type
// box.
void Disable(QWidget *widget, bool formColour = true)
{
    widget->setEnabled(false);
    if (formColour)
        ShowInFormColour(widget, true);
}

} // namespace

Tf_atribut_edit::Tf_atribut_edit(tprojekt &project, TAtribut &attribute, const std::string &tableName,
                                 QWidget *parent)
    : TForm_predek(parent), m_project(project), m_attribute(attribute), m_copy(std::make_unique<TAtribut>()),
      m_tableName(tableName)
{
    setObjectName("f_atribut_edit");
    setWindowTitle(tr("Attribute"));
    buildForm();
    // The copy has to be filled before fillTypes. The first item added to an empty combo box
    // becomes current, and the signal connected in buildForm then runs applyTypeChoice, which
    // would judge the foreign-key state of a blank copy and could leave E_rolename disabled.
    m_copy->Assign(attribute);
    fillTypes();
    // An attribute with neither a type nor a domain starts from the default type with that type's
    // default length and decimals. The values go into the copy alone, so the caller's attribute
    // stays as it was until OK.
    if (m_copy->oidType == 0 && m_copy->oidDict == 0 && project.typeSet) {
        m_copy->oidType = project.typeSet->DefaultType;
        if (const TTyp *type = project.types ? project.types->ByOID(m_copy->oidType) : nullptr) {
            m_copy->AtrLength = type->LengthDefault;
            m_copy->AtrDecimal = type->DecimalDefault;
        }
    }
    // Index 0 remains when no row matches. The dictionary flag is compared along with the OID,
    // because the number alone does not say which of the two lists it belongs to.
    int chosenIndex = 0;
    for (std::size_t i = 0; i < m_choices.size(); ++i) {
        if (!m_choices[i].dictionary && m_choices[i].oid == m_copy->oidType) {
            chosenIndex = static_cast<int>(i);
            break;
        }
    }
    if (m_copy->oidType == 0) {
        for (std::size_t i = 0; i < m_choices.size(); ++i) {
            if (m_choices[i].dictionary && m_choices[i].oid == m_copy->oidDict) {
                chosenIndex = static_cast<int>(i);
                break;
            }
        }
    }
    {
        // Without the blocker, c_typChange would run applyTypeChoice before showCopy has filled
        // the fields. The calls below keep the needed order: the copy's texts first, then a
        // domain's check and default over them.
        const QSignalBlocker blocker(c_typ);
        c_typ->setCurrentIndex(chosenIndex);
    }
    showCopy();
    applyTypeChoice();
}

Tf_atribut_edit::~Tf_atribut_edit() = default;

void Tf_atribut_edit::buildForm()
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    // Adds one captioned row and moves row on, so a widget that joins the same row afterwards has
    // to use row - 1.
    auto edit = [&](QLineEdit *&field, const char *name, const char *label, const char *labelName,
                    int columns = 3) {
        field = new QLineEdit(this);
        field->setObjectName(name);
        auto *caption = new QLabel(tr(label), this);
        caption->setObjectName(labelName);
        caption->setBuddy(field);
        grid->addWidget(caption, row, 0);
        grid->addWidget(field, row, 1, 1, columns);
        ++row;
    };
    auto check = [&](QCheckBox *&box, const char *name, const char *caption) {
        box = new QCheckBox(tr(caption), this);
        box->setObjectName(name);
        return box;
    };

    edit(e_nazev, "e_nazev", "&Name:", "l_nazev");
    e_nazev->setMaxLength(static_cast<int>(kMaxNameLength));

    c_typ = new QComboBox(this);
    c_typ->setObjectName("c_typ");
    auto *typeLabel = new QLabel(tr("&Type:"), this);
    typeLabel->setObjectName("l_typ");
    typeLabel->setBuddy(c_typ);
    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    grid->addWidget(typeLabel, row, 0);
    grid->addWidget(c_typ, row, 1);
    grid->addWidget(Label5, row, 2, 1, 2);
    ++row;

    e_length = new QLineEdit(this);
    e_length->setObjectName("e_length");
    e_decim = new QLineEdit(this);
    e_decim->setObjectName("e_decim");
    auto *lengthLabel = new QLabel(tr("&Length:"), this);
    lengthLabel->setObjectName("l_delka");
    lengthLabel->setBuddy(e_length);
    auto *decimalLabel = new QLabel(tr("&Decimals:"), this);
    decimalLabel->setObjectName("l_decimal");
    decimalLabel->setBuddy(e_decim);
    grid->addWidget(lengthLabel, row, 0);
    grid->addWidget(e_length, row, 1);
    grid->addWidget(decimalLabel, row, 2);
    grid->addWidget(e_decim, row, 3);
    ++row;

    grid->addWidget(check(ch_key, "ch_key", "Primary &key"), row, 1);
    grid->addWidget(check(ch_notnull, "ch_notnull", "N&ot null"), row, 2);
    grid->addWidget(check(ch_unique, "ch_unique", "&Unique"), row, 3);
    ++row;

    edit(E_rolename, "E_rolename", "&Role name:", "l_rolename");
    E_rolename->setMaxLength(static_cast<int>(kMaxNameLength));
    edit(e_colname, "e_colname", "&Column name:", "l_colname", 2);
    e_colname->setMaxLength(static_cast<int>(kMaxNameLength));
    // The column-name field spans two columns instead of three and leaves column 3 to this button.
    // That field went into row 5 and row is now 6, hence row - 1.
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(tr("..."));
    SpeedButton1->setToolTip(tr("Make the column name from the name"));
    grid->addWidget(SpeedButton1, row - 1, 3);
    edit(e_default, "e_default", "De&fault:", "l_default");
    edit(e_check, "e_check", "C&heck:", "l_check");
    edit(e_constraint, "e_constraint", "Check co&nstraint:", "l_constraint");
    edit(e_def, "e_def", "Definition:", "l_def");
    edit(e_def2, "e_def2", "Definition 2:", "l_def2");
    edit(e_description, "e_description", "Descr&iption:", "l_poznamka");

    const auto buttons = veltrix::editors::AddDialogButtons(this);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    grid->addWidget(buttons.box, row, 0, 1, 4);

    veltrix::editors::MakeDragSource(E_rolename);
    veltrix::editors::AcceptEditDrops(e_colname, [this](QLineEdit *source) { e_colnameDragDrop(source); });

    connect(c_typ, &QComboBox::currentIndexChanged, this, &Tf_atribut_edit::c_typChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_atribut_edit::SpeedButton1Click);
    connect(e_nazev, &QLineEdit::editingFinished, this, &Tf_atribut_edit::e_nazevExit);
    // Qt emits clicked for the user's click and not for setChecked, so loading a key attribute in
    // showCopy does not tick ch_notnull.
    connect(ch_key, &QCheckBox::clicked, this, &Tf_atribut_edit::ch_keyClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_atribut_edit::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_atribut_edit::b_cancelClick);
}

// Each item needs its entry in m_choices at the same position, types first and domains after them:
// with 20 types and 3 domains, index 21 is the second domain.
void Tf_atribut_edit::fillTypes()
{
    if (m_project.types) {
        for (const TTyp *type : *m_project.types) {
            c_typ->addItem(Q(type->Name));
            m_choices.push_back({false, type->OID});
        }
    }
    for (const TDict_item *item : m_project.dictionary) {
        c_typ->addItem(Q(item->Name));
        m_choices.push_back({true, item->OID});
    }
}

// Null when no row is current, and also during fillTypes, when the first item is already current
// but its entry is not yet in m_choices. The pointer aims into the vector, so it holds only until
// the vector grows.
const Tf_atribut_edit::TypeChoice *Tf_atribut_edit::chosen() const
{
    const int index = c_typ->currentIndex();
    return index >= 0 && index < static_cast<int>(m_choices.size())
               ? &m_choices[static_cast<std::size_t>(index)]
               : nullptr;
}

void Tf_atribut_edit::showCopy()
{
    const TAtribut &copy = *m_copy;
    e_nazev->setText(Q(copy.Name));
    e_length->setText(QString::number(copy.AtrLength));
    e_decim->setText(QString::number(copy.AtrDecimal));
    ch_notnull->setChecked(copy.AtrNotNull);
    ch_unique->setChecked(copy.AtrUnique);
    e_default->setText(Q(copy.AtrDefault));
    E_rolename->setText(Q(copy.AtrRoleName));
    e_colname->setText(Q(copy.AtrColName));
    e_check->setText(Q(copy.AtrCheck));
    e_constraint->setText(Q(copy.AtrConstraint));
    e_def->setText(Q(copy.AtrDef));
    e_def2->setText(Q(copy.AtrDef2));
    e_description->setText(Q(copy.AtrDescription));
    ch_key->setChecked(copy.AtrPK);
}

// Works in three passes whose order matters: the type or domain, which may open fields again, then
// the limits of the type set, then those of a foreign-key or taken-over attribute. A later pass
// can lock what an earlier one opened.
void Tf_atribut_edit::applyTypeChoice()
{
    const TypeChoice *choice = chosen();
    const TDict_item *item = choice && choice->dictionary ? m_project.dictionary.ByOID(choice->oid) : nullptr;
    if (item) {
        // A domain fixes the size, check and default, so its values are shown locked and the size
        // appears in Label5 instead of the two number fields.
        const TTyp *type = m_project.types ? m_project.types->ByOID(item->OidType) : nullptr;
        Label5->setText(type ? Q(DisplayType(*type, item->DictLength, item->DictDecimal)) : QString());
        e_length->setVisible(false);
        e_decim->setVisible(false);
        e_check->setText(Q(item->DictCheck));
        e_default->setText(Q(item->DictDefault));
        for (QWidget *field : {e_check, e_default, e_def, e_def2})
            Disable(field);
    } else {
        const TTyp *type = choice && m_project.types ? m_project.types->ByOID(choice->oid) : nullptr;
        Label5->clear();
        e_length->setVisible(type && type->LengthExist);
        e_decim->setVisible(type && type->DecimalExist);
        // A domain shown before leaves its texts behind; the attribute's own come back.
        if (!e_check->isEnabled()) {
            e_check->setText(Q(m_copy->AtrCheck));
            e_default->setText(Q(m_copy->AtrDefault));
        }
        for (QWidget *field : {e_check, e_default, e_def, e_def2}) {
            field->setEnabled(true);
            ShowInFormColour(field, false);
        }
    }

    if (const TTyp_sady *set = m_project.typeSet) {
        // Unticking matters as well as locking, because readForm takes what the widgets hold and a
        // leftover tick would reach the copy. The texts below are cleared for the same reason.
        if (!set->NotNull) {
            ch_notnull->setEnabled(false);
            ch_notnull->setChecked(false);
        }
        if (!set->Defaults) {
            Disable(e_default);
            e_default->clear();
        }
        if (!set->Checks) {
            Disable(e_check);
            e_check->clear();
        }
        ch_unique->setEnabled(set->UniqueColumns != 0);
        if (!set->lConstraintCheck) {
            Disable(e_constraint);
            e_constraint->clear();
        }
    }

    // Name, type and size are locked here while the role name stays open; for other attributes the
    // role name is the locked one. Mode 0 also locks the default, check, constraint and
    // definitions.
    if (m_copy->oidFKAtr != 0 || m_copy->TakeOver) {
        ch_key->setEnabled(false);
        // The list type is spelled out because the braces mix QLineEdit and QComboBox pointers,
        // from which no common element type can be deduced.
        for (QWidget *field : std::initializer_list<QWidget *>{e_nazev, c_typ, e_length, e_decim})
            Disable(field);
        if (m_copy->AtrPK)
            ch_notnull->setEnabled(false);
        if (m_project.synchronisationMode == 0) {
            for (QWidget *field : {e_default, e_check, e_constraint, e_def, e_def2})
                Disable(field);
        }
    } else {
        Disable(E_rolename);
    }
}

void Tf_atribut_edit::c_typChange()
{
    applyTypeChoice();
}

std::string Tf_atribut_edit::columnNameFor(const QString &name) const
{
    return m_project.ColumnNameFor(A(name), m_tableName);
}

void Tf_atribut_edit::SpeedButton1Click()
{
    e_colname->setText(Q(columnNameFor(e_nazev->text())));
}

// A column name that is already filled in survives a change of the attribute's name; a blank one
// is made from it.
void Tf_atribut_edit::e_nazevExit()
{
    if (IsBlank(A(e_colname->text())))
        SpeedButton1Click();
}

// The name is built from the dragged edit's text, so dropping E_rolename here gives a column name
// made from the role.
void Tf_atribut_edit::e_colnameDragDrop(QLineEdit *source)
{
    if (source && source->property("tag").toInt() == 1)
        e_colname->setText(Q(columnNameFor(source->text())));
}

// Ticking the key ticks not null when the type set ties the two together; unticking the key leaves
// not null as it is.
void Tf_atribut_edit::ch_keyClick()
{
    const TTyp_sady *set = m_project.typeSet;
    if (ch_key->isChecked() && set && set->KeyImpliesNotNull && set->NotNull)
        ch_notnull->setChecked(true);
}

// Whichever list the choice comes from, the other OID is set to 0, so the copy refers to a type or
// a domain and not to both. Without a choice both OIDs stay as they were. Length and decimals are
// read from their fields even while these are hidden.
void Tf_atribut_edit::readForm()
{
    TAtribut &copy = *m_copy;
    copy.SetName(A(e_nazev->text()));
    copy.AtrLength = WholeNumber(e_length);
    copy.AtrDecimal = WholeNumber(e_decim);
    copy.AtrNotNull = ch_notnull->isChecked();
    copy.AtrUnique = ch_unique->isChecked();
    copy.AtrRoleName = CutName(A(E_rolename->text()));
    copy.AtrColName = CutName(A(e_colname->text()));
    copy.AtrConstraint = A(e_constraint->text());
    copy.AtrDef = A(e_def->text());
    copy.AtrDef2 = A(e_def2->text());
    copy.AtrDescription = A(e_description->text());
    copy.AtrPK = ch_key->isChecked();
    const TypeChoice *choice = chosen();
    if (choice && choice->dictionary) {
        // The default and check shown are the domain's; the attribute keeps its own.
        copy.oidDict = choice->oid;
        copy.oidType = 0;
    } else {
        copy.AtrDefault = A(e_default->text());
        copy.AtrCheck = A(e_check->text());
        if (choice) {
            copy.oidType = choice->oid;
            copy.oidDict = 0;
        }
    }
}

// Judges m_copy and not the widgets, so readForm has to run first. The type check and the name
// checks are independent and one OK can report a fault of each; among the name checks the first
// fault ends the chain.
bool Tf_atribut_edit::checksPass()
{
    const TAtribut &copy = *m_copy;
    bool passed = true;
    // A domain supplies both type and size: with oidType 0 and a domain whose OidType is 3, type 3
    // is tested with the domain's length and decimals. An OID the project does not know counts as
    // no data type.
    const TDict_item *item = copy.oidDict != 0 ? m_project.dictionary.ByOID(copy.oidDict) : nullptr;
    const std::int32_t typeOID = copy.oidType != 0 ? copy.oidType : (item ? item->OidType : 0);
    const TTyp *type = typeOID != 0 && m_project.types ? m_project.types->ByOID(typeOID) : nullptr;
    if (!type) {
        ShowError("The attribute '" + copy.Name + "' has no data type.");
        passed = false;
    } else if (!CheckRange(*type, item ? item->DictLength : copy.AtrLength,
                           item ? item->DictDecimal : copy.AtrDecimal)) {
        passed = false;
    }

    const TTyp_sady *set = m_project.typeSet;
    if (IsBlank(copy.Name)) {
        ShowError("The attribute has no name.");
        passed = false;
    } else if (IsBlank(copy.AtrColName)) {
        ShowError("The attribute '" + copy.Name + "' has no column name.");
        passed = false;
    } else if (set && set->KeyImpliesNotNull && set->NotNull && copy.AtrPK && !copy.AtrNotNull) {
        ShowError("The primary-key attribute '" + copy.Name + "' must be not null.");
        passed = false;
    } else if (set && !set->ValidColumnName(copy.AtrColName)) {
        passed = false;
    }
    return passed;
}

void Tf_atribut_edit::b_okClick()
{
    readForm();
    if (!checksPass())
        return;
    // OK counts as a change even when nothing was edited.
    m_confirmed = true;
    m_changed = true;
    m_attribute.Assign(*m_copy);
    // A column name remembered earlier is kept; the current one is stored only where there is
    // none.
    if (m_attribute.remembered.Get(RememberedTexts::ColName).empty())
        m_attribute.remembered.Set(RememberedTexts::ColName, m_attribute.AtrColName);
    accept();
}

void Tf_atribut_edit::b_cancelClick()
{
    reject();
}

// The form is read first so that the comparison sees what was typed. Asking here and not in
// b_cancelClick also covers other ways into reject(), such as Qt's handling of Esc.
void Tf_atribut_edit::reject()
{
    readForm();
    if (!veltrix::editors::MayDiscard(!m_copy->SameAs(m_attribute)))
        return;
    TForm_predek::reject();
}
