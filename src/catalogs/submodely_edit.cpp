/*
 * Edits one submodel through a name field and tabs for members, grid and display. FormCreate
 * copies the submodel and its items and fills the controls from them; ControlsToCopy reads the
 * settings back on OK and on Cancel. The ticks in the member list become items only on OK, which
 * then writes the copy into the submodel and replaces this submodel's entries in the caller's item
 * list. Items of other submodels stay in that list untouched. A submodel with OID 0 stands for the
 * whole model, so its name is locked and its member tab hidden.
 */
#include "catalogs/submodely_edit.h"

#include "catalogs/catalog_support.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrix::catalogs {

namespace {

// Each list entry carries its entity's OID under this role, so the handlers identify entities by
// number and not by row or name.
constexpr int kEntityRole = Qt::UserRole;

// The range has to be set before a value is: a QSpinBox stops at 99 by default, so a stored 150
// would be cut to 99. Values beyond 0 to 1000 are clamped in the same way.
QSpinBox *MakeSpin(QWidget *parent, const char *name)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 1000);
    return spin;
}

// The kind is tested as well as the number, so an item of another kind with the same number is not
// taken for the entity. Such items pass through the editor unchanged.
bool IsEntityItemOf(const core::Tsubmod_item &item, std::int32_t entity)
{
    return item.Kind == core::kItemEntity && item.Member == entity;
}

} // namespace

// The constructor it delegates to has already run FormCreate without the selection, so it runs
// again here to set the ticks anew. Entities are matched by address and must therefore be the
// project's own objects.
Tf_submodely_edit::Tf_submodely_edit(QWidget *owner, core::tprojekt &project, SubmodelItems &items,
                                     core::TSubmodel &submodel,
                                     const std::vector<const core::TEntita *> &members)
    : Tf_submodely_edit(owner, project, items, submodel)
{
    m_preselect = members;
    // A separate flag, because an empty selection is also valid and unticks every entity.
    m_hasPreselect = true;
    FormCreate();
}

// Keeps references to the project, the item list and the submodel, so all three must outlive the
// window.
Tf_submodely_edit::Tf_submodely_edit(QWidget *owner, core::tprojekt &project, SubmodelItems &items,
                                     core::TSubmodel &submodel)
    : TForm_predek(owner), m_project(project), m_items(items), m_submodel(submodel)
{
    setObjectName(QStringLiteral("Tf_submodely_edit"));
    setWindowTitle(tr("Submodel"));
    resize(460, 440);

    Panel1 = platform::Named<QFrame>(this, "Panel1");
    Label1 = platform::Named<QLabel>(Panel1, "Label1", tr("Name"));
    e_nazev = new QLineEdit(Panel1);
    e_nazev->setObjectName(QStringLiteral("e_nazev"));
    e_nazev->setMaxLength(int(core::kMaxNameLength));
    auto *nameRow = new QHBoxLayout(Panel1);
    nameRow->addWidget(Label1);
    nameRow->addWidget(e_nazev, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, tr("Members"));
    PageControl1->addTab(TabSheet2, tr("Grid"));
    PageControl1->addTab(TabSheet3, tr("Display"));

    Panel2 = platform::Named<QFrame>(TabSheet1, "Panel2");
    cmb1 = new QListWidget(Panel2);
    cmb1->setObjectName(QStringLiteral("cmb1"));
    (new QVBoxLayout(Panel2))->addWidget(cmb1);
    (new QVBoxLayout(TabSheet1))->addWidget(Panel2);

    Panel3 = platform::Named<QFrame>(TabSheet2, "Panel3");
    ch_grid_show = platform::Named<QCheckBox>(Panel3, "ch_grid_show", tr("Show the grid"));
    ch_grid_align = platform::Named<QCheckBox>(Panel3, "ch_grid_align", tr("Align to the grid"));
    e_grid_roztec_x = MakeSpin(Panel3, "e_grid_roztec_x");
    e_grid_roztec_y = MakeSpin(Panel3, "e_grid_roztec_y");
    e_aligngridstepx = MakeSpin(Panel3, "e_aligngridstepx");
    e_alignGridStepY = MakeSpin(Panel3, "e_alignGridStepY");
    Label2 = platform::Named<QLabel>(Panel3, "Label2", tr("Grid spacing x, y"));
    Label3 = platform::Named<QLabel>(Panel3, "Label3", tr("Alignment step x, y"));
    auto *gridForm = new QFormLayout(Panel3);
    gridForm->addRow(ch_grid_show);
    gridForm->addRow(ch_grid_align);
    auto *spacing = new QHBoxLayout;
    spacing->addWidget(e_grid_roztec_x);
    spacing->addWidget(e_grid_roztec_y);
    gridForm->addRow(Label2, spacing);
    auto *step = new QHBoxLayout;
    step->addWidget(e_aligngridstepx);
    step->addWidget(e_alignGridStepY);
    gridForm->addRow(Label3, step);
    (new QVBoxLayout(TabSheet2))->addWidget(Panel3);

    Panel4 = platform::Named<QFrame>(TabSheet3, "Panel4");
    GroupBox1 = new QGroupBox(tr("Display"), Panel4);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ch_streightlines =
        platform::Named<QCheckBox>(GroupBox1, "ch_streightlines", tr("Straight relation lines"));
    ch_shadowed = platform::Named<QCheckBox>(GroupBox1, "ch_shadowed", tr("Shadowed objects"));
    ch_fyzicky_pohled = platform::Named<QCheckBox>(GroupBox1, "ch_fyzicky_pohled", tr("Physical view"));
    ch_fullrolename = platform::Named<QCheckBox>(GroupBox1, "ch_fullrolename", tr("Full role names"));
    ch_TypAtrcolor = platform::Named<QCheckBox>(GroupBox1, "ch_TypAtrcolor", tr("Attribute colours by type"));
    ch_indexy = platform::Named<QCheckBox>(GroupBox1, "ch_indexy", tr("Show indexes"));
    ch_relace = platform::Named<QCheckBox>(GroupBox1, "ch_relace", tr("Show relation names"));
    auto *display = new QVBoxLayout(GroupBox1);
    for (QCheckBox *check : {ch_streightlines, ch_shadowed, ch_fyzicky_pohled, ch_fullrolename,
                             ch_TypAtrcolor, ch_indexy, ch_relace})
        display->addWidget(check);
    (new QVBoxLayout(Panel4))->addWidget(GroupBox1);
    (new QVBoxLayout(TabSheet3))->addWidget(Panel4);

    Panel5 = platform::Named<QFrame>(this, "Panel5");
    Panel6 = platform::Named<QFrame>(Panel5, "Panel6");
    const OkCancelHelp buttons = AddOkCancelHelp(Panel6);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    (new QVBoxLayout(Panel5))->addWidget(Panel6);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Panel5);

    connect(cmb1, &QListWidget::itemChanged, this, &Tf_submodely_edit::cmb1ClickCheck);
    connect(b_ok, &QPushButton::clicked, this, &Tf_submodely_edit::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_submodely_edit::b_cancelClick);
    FormCreate();
}

Tf_submodely_edit::~Tf_submodely_edit() = default;

void Tf_submodely_edit::FormCreate()
{
    // Everything loaded is rebuilt from the submodel and the caller's list, which lets this method
    // run twice during construction.
    m_copy.Assign(m_submodel);
    m_working.clear();
    for (const auto &item : m_items) {
        if (item->Submodel != m_submodel.OID)
            continue;
        // A separate object for each item, so edits do not reach the caller's items before OK.
        auto copy = std::make_unique<core::Tsubmod_item>();
        copy->Assign(*item);
        m_working.push_back(std::move(copy));
    }

    e_nazev->setText(platform::FromAnsi(m_copy.Name));
    ch_grid_show->setChecked(m_copy.ShowGrid);
    ch_grid_align->setChecked(m_copy.AlignToGrid);
    e_grid_roztec_x->setValue(m_copy.GridX);
    e_grid_roztec_y->setValue(m_copy.GridY);
    e_aligngridstepx->setValue(m_copy.AlignStepX);
    e_alignGridStepY->setValue(m_copy.AlignStepY);
    ch_streightlines->setChecked(m_copy.StraightLines);
    ch_shadowed->setChecked(m_copy.Shadowed);
    ch_fyzicky_pohled->setChecked(m_copy.PhysicalView);
    ch_fullrolename->setChecked(m_copy.FullRoleNames);
    ch_TypAtrcolor->setChecked(m_copy.ColourAttributes);
    ch_indexy->setChecked(m_copy.ShowIndexes);
    ch_relace->setChecked(m_copy.ShowRelationNames);

    // Setting up the entries emits itemChanged, which is connected to cmb1ClickCheck. Unblocked,
    // opening the window would count as a change, and entries set to unticked would lose their
    // working items.
    const QSignalBlocker quiet(cmb1);
    cmb1->clear();
    for (const core::TEntita *entity : m_project.entities) {
        auto *entry = new QListWidgetItem(platform::FromAnsi(entity->Name), cmb1);
        entry->setData(kEntityRole, entity->OID);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // Ticks normally follow the working items, but a given selection overrides them. With
        // items for A and B and a selection of B and C, B and C are ticked. OK then drops A's
        // item, keeps B's with its placement and creates one for C.
        bool member = std::any_of(m_working.begin(), m_working.end(),
                                  [&](const auto &item) { return IsEntityItemOf(*item, entity->OID); });
        if (m_hasPreselect)
            member = std::find(m_preselect.begin(), m_preselect.end(), entity) != m_preselect.end();
        entry->setCheckState(member ? Qt::Checked : Qt::Unchecked);
    }

    // With the member tab hidden, the window opens on the grid tab instead.
    const bool whole = m_submodel.OID == 0;
    e_nazev->setEnabled(!whole);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), !whole);
    PageControl1->setCurrentWidget(whole ? TabSheet2 : TabSheet1);
}

// Members are not part of m_copy, so this flag is what makes Cancel ask about them; restoring a
// tick does not reset it. Ticking adds no item here, as b_okClick creates the missing ones.
void Tf_submodely_edit::cmb1ClickCheck(QListWidgetItem *entry)
{
    m_changed = true;
    // An entity taken out loses its placement at once: checked again, it starts afresh.
    if (entry->checkState() == Qt::Unchecked) {
        const std::int32_t entity = entry->data(kEntityRole).toInt();
        std::erase_if(m_working, [&](const auto &item) { return IsEntityItemOf(*item, entity); });
    }
}

// The counterpart of the loading in FormCreate: a setting shown there but not read back here would
// be lost on OK. Only m_copy is written, so calling it on Cancel is harmless to the submodel.
void Tf_submodely_edit::ControlsToCopy()
{
    m_copy.SetName(core::Trim(platform::ToAnsi(e_nazev->text())));
    m_copy.ShowGrid = ch_grid_show->isChecked();
    m_copy.AlignToGrid = ch_grid_align->isChecked();
    m_copy.GridX = e_grid_roztec_x->value();
    m_copy.GridY = e_grid_roztec_y->value();
    m_copy.AlignStepX = e_aligngridstepx->value();
    m_copy.AlignStepY = e_alignGridStepY->value();
    m_copy.StraightLines = ch_streightlines->isChecked();
    m_copy.Shadowed = ch_shadowed->isChecked();
    m_copy.PhysicalView = ch_fyzicky_pohled->isChecked();
    m_copy.FullRoleNames = ch_fullrolename->isChecked();
    m_copy.ColourAttributes = ch_TypAtrcolor->isChecked();
    m_copy.ShowIndexes = ch_indexy->isChecked();
    m_copy.ShowRelationNames = ch_relace->isChecked();
}

void Tf_submodely_edit::b_okClick()
{
    ControlsToCopy();
    // Checked before the submodel or the caller's list is touched, so the user can correct the
    // name and press OK again.
    if (core::IsBlank(m_copy.Name)) {
        core::ShowError("The submodel needs a name.");
        e_nazev->setFocus();
        return;
    }
    m_project.changed = true;
    // For the whole model the ticks are not read, and its items go back just as they were copied.
    if (m_submodel.OID != 0) {
        for (int row = 0; row < cmb1->count(); ++row) {
            const QListWidgetItem *entry = cmb1->item(row);
            const std::int32_t oid = entry->data(kEntityRole).toInt();
            auto has = [&](const auto &item) { return IsEntityItemOf(*item, oid); };
            if (entry->checkState() != Qt::Checked) {
                // Also needed for entities left out of a given selection: they were unticked while
                // signals were blocked, so cmb1ClickCheck never removed their items.
                std::erase_if(m_working, has);
            } else if (std::none_of(m_working.begin(), m_working.end(), has)) {
                // The OID came from the project's entities when the list was filled, so the lookup
                // relies on none of them being removed while the window is open.
                const core::TEntita *entity = m_project.entities.ByOID(oid);
                std::unique_ptr<core::Tsubmod_item> item = m_project.submodelItems.NewItem();
                item->Member = oid;
                item->Submodel = m_submodel.OID;
                item->Kind = core::kItemEntity;
                // A new member starts with the entity's own position and colour; one that stayed
                // ticked keeps the values of its existing item.
                item->Position = entity->Position;
                item->Colour = entity->Colour;
                m_working.push_back(std::move(item));
            }
        }
    }
    m_submodel.Assign(m_copy);
    // The old entries have to go before the working ones are appended, or the members would be
    // doubled. With five items in the list, two of them this submodel's, adding one member gives
    // three others followed by three of its own.
    std::erase_if(m_items, [&](const auto &item) { return item->Submodel == m_submodel.OID; });
    for (auto &item : m_working)
        m_items.push_back(std::move(item));
    // Only null pointers are left after the moves.
    m_working.clear();
    m_closing = true;
    accept();
}

void Tf_submodely_edit::b_cancelClick()
{
    // Brings the copy up to date with the controls, so that the comparison sees what was typed. A
    // preselection alone does not set m_changed, so cancelling it without further edits asks
    // nothing.
    ControlsToCopy();
    if ((!m_copy.SameAs(m_submodel) || m_changed) &&
        !Confirm("Discard the changes of the submodel " + m_submodel.Name + "?"))
        return;
    // Dropping the working items is enough to undo the edits, since the submodel and the caller's
    // list are written only on OK.
    m_working.clear();
    m_closing = true;
    // The base version is called because the override below ignores calls once m_closing is set.
    TForm_predek::reject();
}

// Escape arrives here too and gets the same question as the Cancel button; after OK or a confirmed
// cancel the call is ignored.
void Tf_submodely_edit::reject()
{
    if (!m_closing)
        b_cancelClick();
}

} // namespace veltrix::catalogs
