/*
 * Runs the window that edits one relation between two entities. The constructor builds the
 * controls, copies the relation into m_copy and fills the form, the key list and the preview.
 * Edits stay in the widgets until readForm moves them to m_copy, which happens both on OK and on
 * reject. OK checks an identifying relation for a self-join or a cycle, then writes the relation
 * and lets the project migrate the parent's keys. The preview runs on m_preview: the constructor
 * sets the entity names, updatePreview the current choices, and the panel's paint callback draws
 * it.
 */
#include "editors/relace_edit.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "editors/editor_support.h"
#include "editors/relation_preview.h"
#include "platform/painter_canvas.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/mvpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

using namespace veltrix::core;
using veltrix::editors::A;
using veltrix::editors::Q;
using veltrix::editors::TRadioGroup;

namespace {

// List items of the rule combos and the stored code each stands for.
constexpr std::array<std::uint8_t, 5> kParentCodes = {kActionNone, kRestrict, kCascade, kSetNull, kFifthRule};
// Matched by position to the child texts "None" and "Restrict" in buildForm, so codes and texts
// must be changed together.
constexpr std::array<std::uint8_t, 2> kChildCodes = {kActionNone, kRestrict};

// Selects the item whose position holds the code; kCascade stands at position 2 of kParentCodes
// and so selects "Cascade". A code missing from the table selects nothing and leaves the combo as
// it was.
template <std::size_t N>
void ShowCode(QComboBox *combo, const std::array<std::uint8_t, N> &codes, std::uint8_t code)
{
    for (std::size_t item = 0; item < N; ++item)
        if (codes[item] == code)
            combo->setCurrentIndex(static_cast<int>(item));
}

// The inverse of ShowCode. Without a selection the stored code is left alone, so a code the list
// cannot show survives OK instead of turning into another rule.
template <std::size_t N>
void ReadCode(const QComboBox *combo, const std::array<std::uint8_t, N> &codes, std::uint8_t &code)
{
    const int item = combo->currentIndex();
    if (item >= 0 && item < static_cast<int>(N))
        code = codes[static_cast<std::size_t>(item)];
}

} // namespace

// showCopy and fillKeys read m_copy, so Assign has to come before them. The closing r_typClick
// call brings the preview and the enabled controls in line with the loaded type, whether or not
// filling the radio groups raised a click.
Tf_relace_edit::Tf_relace_edit(tprojekt &project, TRelace &relation, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_relation(relation), m_copy(std::make_unique<TRelace>())
{
    setObjectName("f_relace_edit");
    setWindowTitle(tr("Relation"));
    buildForm();
    m_copy->Assign(relation);
    // Either entity may be missing; the preview then gets an empty name for that end.
    const TEntita *parentEntity = project.entities.ByOID(relation.OidEntParent);
    const TEntita *childEntity = project.entities.ByOID(relation.OidEntChild);
    m_preview.parentName = parentEntity ? parentEntity->Name : std::string();
    m_preview.childName = childEntity ? childEntity->Name : std::string();
    // The integrity page shows if the type set supports referential integrity or triggers, and is
    // hidden without a type set. Its combos exist even when hidden and are still filled and read,
    // so the stored rules are kept.
    const TTyp_sady *set = project.typeSet;
    PageControl->setTabVisible(PageControl->indexOf(page_refinteg),
                               set && (set->ReferentialIntegrity || set->Triggers));
    showCopy();
    fillKeys();
    r_typClick();
}

Tf_relace_edit::~Tf_relace_edit() = default;

void Tf_relace_edit::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    auto *names = new QGridLayout;
    e_name = new QLineEdit(this);
    e_name->setObjectName("e_name");
    e_name->setMaxLength(static_cast<int>(kMaxNameLength));
    e_fname = new QLineEdit(this);
    e_fname->setObjectName("e_fname");
    names->addWidget(veltrix::editors::Caption(tr("&Name:"), e_name), 0, 0);
    names->addWidget(e_name, 0, 1);
    names->addWidget(veltrix::editors::Caption(tr("&Foreign-key name:"), e_fname), 1, 0);
    names->addWidget(e_fname, 1, 1);
    layout->addLayout(names);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl1");
    page_typ = new QWidget(PageControl);
    page_typ->setObjectName("page_typ");
    auto *typeLayout = new QGridLayout(page_typ);
    // The item position is stored as RelType and compared with kIdentifying and kInformative, so
    // the order of these texts must stay as it is.
    r_typ =
        new TRadioGroup(tr("Type"), {tr("Identifying"), tr("Non-identifying"), tr("Informative")}, page_typ);
    r_typ->setObjectName("r_typ");
    r_parc1 = new TRadioGroup(tr("Parent"), {tr("Mandatory"), tr("Optional")}, page_typ);
    r_parc1->setObjectName("r_parc1");
    r_parc2 = new TRadioGroup(tr("Child"), {tr("Mandatory"), tr("Optional")}, page_typ);
    r_parc2->setObjectName("r_parc2");
    Mvpanel1 = new TMvpanel(page_typ);
    Mvpanel1->setObjectName("Mvpanel1");
    Mvpanel1->setMinimumSize(330, 90);
    // Runs at each repaint and reads m_preview at that moment, so a change needs no more than
    // update() on the panel. The canvas is made inside the callback because a painter on a widget
    // may be used just during its paint event.
    Mvpanel1->OnPanelPaint = [this](TMvpanel *sender) {
        veltrix::platform::QPainterCanvas canvas(*sender);
        veltrix::editors::PaintRelationPreview(canvas, sender->width(), sender->height(), m_preview);
    };
    typeLayout->addWidget(r_typ, 0, 0);
    typeLayout->addWidget(r_parc1, 0, 1);
    typeLayout->addWidget(r_parc2, 0, 2);
    typeLayout->addWidget(Mvpanel1, 1, 0, 1, 3);
    PageControl->addTab(page_typ, tr("&Type"));

    page_refinteg = new QWidget(PageControl);
    page_refinteg->setObjectName("page_refinteg");
    auto *rules = new QVBoxLayout(page_refinteg);
    // A group of two rule lists, each with its caption.
    const auto ruleGroup = [&](const char *name, const QString &title, const QStringList &items,
                               std::array<std::pair<const char *, QString>, 2> lists) {
        auto *group = new QGroupBox(title, page_refinteg);
        group->setObjectName(name);
        auto *grid = new QGridLayout(group);
        std::array<QComboBox *, 2> combos{};
        for (int row = 0; row < 2; ++row) {
            auto *combo = new QComboBox(group);
            combo->setObjectName(lists[static_cast<std::size_t>(row)].first);
            combo->addItems(items);
            // Adding items to an empty combo selects the first one. Without this reset, a code
            // that ShowCode cannot find would appear as "None" and be saved as such.
            combo->setCurrentIndex(-1);
            grid->addWidget(new QLabel(lists[static_cast<std::size_t>(row)].second, group), row, 0);
            grid->addWidget(combo, row, 1);
            combos[static_cast<std::size_t>(row)] = combo;
        }
        rules->addWidget(group);
        return std::pair{group, combos};
    };
    // The texts follow kParentCodes item by item, the last one, "Set default", standing for
    // kFifthRule. The combos come back in the order of their captions: update first, then delete.
    const auto [parentGroup, parentCombos] =
        ruleGroup("g_parentinteg", tr("Parent"),
                  {tr("None"), tr("Restrict"), tr("Cascade"), tr("Set null"), tr("Set default")},
                  {{{"c_parent_update", tr("Update:")}, {"c_parent_delete", tr("Delete:")}}});
    g_parentinteg = parentGroup;
    c_parent_update = parentCombos[0];
    c_parent_delete = parentCombos[1];
    // Here insert comes first and update second, unlike the parent group, so the indexes below
    // must not be copied from there.
    const auto [childGroup, childCombos] =
        ruleGroup("g_childinteg", tr("Child"), {tr("None"), tr("Restrict")},
                  {{{"c_child_insert", tr("Insert:")}, {"c_child_update", tr("Update:")}}});
    g_childinteg = childGroup;
    c_child_insert = childCombos[0];
    c_child_update = childCombos[1];
    l_bezinteg = new QLabel(tr("Informative relations have no referential integrity."), page_refinteg);
    l_bezinteg->setObjectName("l_bezinteg");
    rules->addWidget(l_bezinteg);
    PageControl->addTab(page_refinteg, tr("&Referential integrity"));

    page_klice = new QWidget(PageControl);
    page_klice->setObjectName("page_klice");
    sg1 = new TImpGrid({tr("#"), tr("Parent"), tr("Child")}, {30, 150, 150}, page_klice);
    sg1->setObjectName("sg1");
    (new QVBoxLayout(page_klice))->addWidget(sg1);
    PageControl->addTab(page_klice, tr("&Keys"));
    layout->addWidget(PageControl);

    const auto buttons = veltrix::editors::AddDialogButtons(this);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    layout->addWidget(buttons.box);

    connect(r_typ, &TRadioGroup::Click, this, &Tf_relace_edit::r_typClick);
    connect(r_parc1, &TRadioGroup::Click, this, &Tf_relace_edit::r_parc1Click);
    connect(r_parc2, &TRadioGroup::Click, this, &Tf_relace_edit::r_parc2Click);
    connect(b_ok, &QPushButton::clicked, this, &Tf_relace_edit::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_relace_edit::b_cancelClick);
}

void Tf_relace_edit::showCopy()
{
    const TRelace &copy = *m_copy;
    e_name->setText(Q(copy.Name));
    e_fname->setText(Q(copy.ForeignKeyName));
    r_typ->SetItemIndex(copy.RelType);
    r_parc1->SetItemIndex(copy.RelParcParent);
    r_parc2->SetItemIndex(copy.RelParcChild);
    ShowCode(c_parent_update, kParentCodes, copy.RelRefParentUpdate);
    ShowCode(c_parent_delete, kParentCodes, copy.RelRefParentDelete);
    ShowCode(c_child_insert, kChildCodes, copy.RelRefChildInsert);
    ShowCode(c_child_update, kChildCodes, copy.RelRefChildUpdate);
}

// Lists the parent's primary-key attributes in project order, each with the child attribute that
// migrated from it. For any type other than identifying or non-identifying the list stays empty.
// Two key attributes give rows 0 and 1, numbered "1" and "2" for the user.
void Tf_relace_edit::fillKeys()
{
    std::vector<const TAtribut *> keys;
    if (m_copy->RelType == kIdentifying || m_copy->RelType == kNonIdentifying) {
        for (const TAtribut *attribute : m_project.attributes)
            if (attribute->oidEnt == m_relation.OidEntParent && attribute->AtrPK)
                keys.push_back(attribute);
    }
    sg1->Reset(static_cast<int>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int row = static_cast<int>(i);
        sg1->SetCell(row, 0, QString::number(row + 1));
        sg1->SetCell(row, 1, Q(keys[i]->EffectiveName()));
        for (const TAtribut *migrated : m_project.attributes) {
            // Both conditions are needed: the same parent key can also reach a child through
            // another relation, and the second test keeps to this one. Without a match the child
            // cell is not filled.
            if (migrated->oidFKAtr == keys[i]->OID && migrated->oidFKRel == m_relation.OID)
                sg1->SetCell(row, 2, Q(migrated->EffectiveName()));
        }
    }
}

// Takes the choices from the radio groups, not from m_copy, so the drawing shows edits that are
// not yet confirmed.
void Tf_relace_edit::updatePreview()
{
    m_preview.type = r_typ->ItemIndex();
    m_preview.parentEnd = r_parc1->ItemIndex();
    m_preview.childEnd = r_parc2->ItemIndex();
    Mvpanel1->update();
}

// An informative relation enforces nothing, so its cardinality, rules and foreign-key name are
// locked. Disabling does not clear them: switching back to another type brings the old choices
// back, and readForm reads them in either case.
void Tf_relace_edit::r_typClick()
{
    updatePreview();
    const bool enforced = r_typ->ItemIndex() != kInformative;
    for (QWidget *control :
         std::initializer_list<QWidget *>{r_parc1, r_parc2, g_parentinteg, c_parent_update, c_parent_delete,
                                          c_child_insert, c_child_update, e_fname})
        control->setEnabled(enforced);
}

void Tf_relace_edit::r_parc1Click()
{
    updatePreview();
}

void Tf_relace_edit::r_parc2Click()
{
    updatePreview();
}

// Writes to m_copy alone; m_relation stays as it was until b_okClick. A radio group without a
// selection reports a negative index, and the copy then keeps its value rather than taking a cast
// -1, which would be 255.
void Tf_relace_edit::readForm()
{
    TRelace &copy = *m_copy;
    copy.SetName(A(e_name->text()));
    copy.ForeignKeyName = A(e_fname->text());
    if (r_typ->ItemIndex() >= 0)
        copy.RelType = static_cast<std::uint8_t>(r_typ->ItemIndex());
    if (r_parc1->ItemIndex() >= 0)
        copy.RelParcParent = static_cast<std::uint8_t>(r_parc1->ItemIndex());
    if (r_parc2->ItemIndex() >= 0)
        copy.RelParcChild = static_cast<std::uint8_t>(r_parc2->ItemIndex());
    ReadCode(c_parent_update, kParentCodes, copy.RelRefParentUpdate);
    ReadCode(c_parent_delete, kParentCodes, copy.RelRefParentDelete);
    ReadCode(c_child_insert, kChildCodes, copy.RelRefChildInsert);
    ReadCode(c_child_update, kChildCodes, copy.RelRefChildUpdate);
}

// The form is read first so that the checks see the type now chosen, not the one loaded. Both
// refusals return before m_relation is touched and leave the window open for correction.
void Tf_relace_edit::b_okClick()
{
    readForm();
    if (m_copy->RelType == kIdentifying) {
        // An identifying relation makes the parent's key part of the child's key, so an entity
        // identified by itself would need its own key to build that key.
        if (m_copy->OidEntParent == m_copy->OidEntChild) {
            ShowError("The relation '" + m_copy->Name +
                      "' joins an entity to itself and cannot be identifying.");
            return;
        }
        const TEntita *parentEntity = m_project.entities.ByOID(m_copy->OidEntParent);
        const TEntita *childEntity = m_project.entities.ByOID(m_copy->OidEntChild);
        // The child is passed before the parent. At this point m_relation still has its old type,
        // as the copy is assigned further down.
        if (m_project.CreatesIdentifyingCycle(childEntity, parentEntity, &m_relation)) {
            ShowError("The relation '" + m_copy->Name + "' would close a cycle of identifying relations.");
            return;
        }
    }
    m_confirmed = true;
    m_changed = true;
    // Has to come before MigrateKeys, which would otherwise work with the relation's old type.
    m_relation.Assign(*m_copy);
    m_project.changed = true;
    // The child's foreign keys follow the new type at once; the design window refreshes them again.
    m_project.MigrateKeys(m_project.entities.ByOID(m_relation.OidEntParent), true, true);
    accept();
}

// Leads to the overridden reject(), so the question about unsaved edits is asked there and not a
// second time here.
void Tf_relace_edit::b_cancelClick()
{
    reject();
}

// Reads the form into m_copy so that the comparison with the untouched relation covers edits still
// in the widgets. When MayDiscard returns false, the window stays open with its fields as they
// are.
void Tf_relace_edit::reject()
{
    readForm();
    if (!veltrix::editors::MayDiscard(!m_copy->SameAs(m_relation)))
        return;
    TForm_predek::reject();
}
