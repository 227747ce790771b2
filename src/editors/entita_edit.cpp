/*
 * Runs the entity dialog on copies of the entity, its attributes, its indexes and the index
 * columns, and puts them back into the project together on OK. The vectors m_attributes, m_indexes
 * and m_items hold the edited state, and the two grids are views of them in which row n shows
 * element n, so a change to a vector is followed by a refill. The columns of the different indexes
 * share m_items, tied to their index by oidInd and to their attribute by oidAtr. The position in a
 * vector becomes the stored order on OK, and m_changed records edits that the entity's own copy
 * does not show.
 */
#include "editors/entita_edit.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "editors/atribut_edit.h"
#include "editors/editor_support.h"
#include "platform/ui/impgrid.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <set>

using namespace veltrix::core;
using veltrix::editors::A;
using veltrix::editors::LinesToText;
using veltrix::editors::MoveMember;
using veltrix::editors::Q;
using veltrix::editors::TextToLines;

namespace {

// A primary key that is also a foreign key shows PFK; either one alone shows K or FK.
QString KeyText(const TAtribut &attribute)
{
    if (attribute.AtrPK)
        return attribute.AtrFK() ? QStringLiteral("PFK") : QStringLiteral("K");
    return attribute.AtrFK() ? QStringLiteral("FK") : QString();
}

QString NotNullText(const TAtribut &attribute)
{
    return attribute.AtrNotNull ? QObject::tr("Not null") : QString();
}

// Blanks around a name and letter case do not tell names apart, so " Id" and "ID" clash.
bool SameName(std::string_view a, std::string_view b)
{
    return EqualNoCase(Trim(a), Trim(b));
}

// The sort is stable, so members with equal order values keep the sequence they were copied in.
template <class T> void SortByOrder(std::vector<std::unique_ptr<T>> &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const auto &a, const auto &b) { return a->order < b->order; });
}

} // namespace

Tf_entita_view::Tf_entita_view(tprojekt &project, TEntita &entity, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_entity(entity), m_copy(std::make_unique<TEntita>())
{
    setObjectName("f_entita_view");
    setWindowTitle(tr("Entity"));
    buildForm();
    m_copy->Assign(entity);
    // The limit is set only when positive, since a maximum length of 0 would let nothing be typed.
    if (project.typeSet && project.typeSet->TableNameLength > 0)
        e_tabulka->setMaxLength(project.typeSet->TableNameLength);
    e_entita->setText(Q(m_copy->Name));
    e_tabulka->setText(Q(m_copy->EntTableName));

    m_attributes = project.CopyEntityAttributes(entity.OID);
    m_indexes = project.CopyEntityIndexes(entity.OID);
    // Index columns carry no entity OID in this test; they belong here when their index is among
    // the copies, so m_indexes has to be loaded first.
    for (const TIndex_item *item : project.indexItems) {
        if (std::none_of(m_indexes.begin(), m_indexes.end(),
                         [&](const auto &index) { return index->OID == item->oidInd; }))
            continue;
        auto copy = std::make_unique<TIndex_item>();
        copy->Assign(*item);
        m_items.push_back(std::move(copy));
    }
    SortByOrder(m_attributes);
    SortByOrder(m_indexes);

    m_poznamka->setPlainText(LinesToText(m_copy->Notes));
    m_trigger_user->setPlainText(LinesToText(m_copy->UserTriggers));
    m_storage->setPlainText(LinesToText(m_copy->Storage));
    // The column lists that fillIndexes shows are built from the item names, so the names are
    // brought up to date before it runs.
    refreshItemNames();
    fillAttributes();
    fillIndexes();
    fillTree();
    // Called by hand because the empty field has not sent textChanged yet; it disables the
    // quick-add button and makes OK the default.
    e_atrnameChange();
}

Tf_entita_view::~Tf_entita_view() = default;

void Tf_entita_view::buildForm()
{
    auto *layout = new QGridLayout(this);
    e_entita = new QLineEdit(this);
    e_entita->setObjectName("e_entita");
    e_entita->setMaxLength(static_cast<int>(kMaxNameLength));
    e_tabulka = new QLineEdit(this);
    e_tabulka->setObjectName("e_tabulka");
    b_tab = new QPushButton(tr("&Table name"), this);
    b_tab->setObjectName("b_tab");
    layout->addWidget(veltrix::editors::Caption(tr("&Entity:"), e_entita), 0, 0);
    layout->addWidget(e_entita, 0, 1);
    layout->addWidget(b_tab, 1, 0);
    layout->addWidget(e_tabulka, 1, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(attributePage(), tr("&Attributes"));
    PageControl1->addTab(indexPage(), tr("&Indexes"));
    auto memo = [this](QWidget *page, const char *name) {
        auto *edit = new QPlainTextEdit(page);
        edit->setObjectName(name);
        return edit;
    };
    auto *notes = new QWidget(PageControl1);
    notes->setObjectName("TabSheet4");
    (new QVBoxLayout(notes))->addWidget(m_poznamka = memo(notes, "m_poznamka"));
    PageControl1->addTab(notes, tr("&Notes"));
    auto *relations = new QWidget(PageControl1);
    relations->setObjectName("TabSheet5");
    TreeView1 = new QTreeWidget(relations);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    (new QVBoxLayout(relations))->addWidget(TreeView1);
    PageControl1->addTab(relations, tr("&Relations"));
    auto *sql = new QWidget(PageControl1);
    sql->setObjectName("TabSheet6");
    auto *sqlLayout = new QVBoxLayout(sql);
    sqlLayout->addWidget(new QLabel(tr("User triggers:"), sql));
    sqlLayout->addWidget(m_trigger_user = memo(sql, "m_trigger_user"));
    sqlLayout->addWidget(new QLabel(tr("Storage:"), sql));
    sqlLayout->addWidget(m_storage = memo(sql, "m_storage"));
    veltrix::editors::PrepareSqlEditor(m_trigger_user);
    veltrix::editors::PrepareSqlEditor(m_storage);
    PageControl1->addTab(sql, tr("&SQL"));
    layout->addWidget(PageControl1, 2, 0, 1, 2);

    const auto buttons = veltrix::editors::AddDialogButtons(this);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    layout->addWidget(buttons.box, 3, 0, 1, 2);

    // Dropping the entity name on the table name does the same as pressing b_tab.
    veltrix::editors::MakeDragSource(e_entita);
    veltrix::editors::AcceptEditDrops(e_tabulka, [this](QLineEdit *source) { e_tabulkaDragDrop(source); });
    connect(b_tab, &QPushButton::clicked, this, &Tf_entita_view::b_tabClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_entita_view::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_entita_view::b_cancelClick);
}

QWidget *Tf_entita_view::attributePage()
{
    auto *page = new QWidget(this);
    page->setObjectName("TabSheet1");
    auto *layout = new QGridLayout(page);
    // The positions in this list are the column numbers used in fillAttributeRow and
    // g_atribDblClick, where 1 is the key and 4 is not null. Reordering the headings means
    // changing both.
    g_atrib = new TImpGrid({tr("#"), tr("Key"), tr("Attribute"), tr("Type"), tr("Null")},
                           {30, 40, 160, 120, 70}, page);
    g_atrib->setObjectName("g_atrib");
    layout->addWidget(g_atrib, 0, 0, 1, 5);
    auto button = [page](const char *name, const QString &text) {
        auto *made = new QPushButton(text, page);
        made->setObjectName(name);
        return made;
    };
    b_atr_up = new QToolButton(page);
    b_atr_up->setObjectName("b_atr_up");
    b_atr_up->setText(tr("Up"));
    b_atr_down = new QToolButton(page);
    b_atr_down->setObjectName("b_atr_down");
    b_atr_down->setText(tr("Down"));
    B_add = button("B_add", tr("A&dd..."));
    b_edit = button("b_edit", tr("&Edit..."));
    b_delete = button("b_delete", tr("De&lete"));
    auto *row = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{b_atr_up, b_atr_down, B_add, b_edit, b_delete})
        row->addWidget(widget);
    layout->addLayout(row, 1, 0, 1, 5);
    e_atrname = new QLineEdit(page);
    e_atrname->setObjectName("e_atrname");
    e_atrname->setPlaceholderText(tr("New attribute"));
    b_speed_add = button("b_speed_add", tr("&Quick add"));
    layout->addWidget(e_atrname, 2, 0, 1, 4);
    layout->addWidget(b_speed_add, 2, 4);

    connect(B_add, &QPushButton::clicked, this, &Tf_entita_view::B_addClick);
    connect(b_edit, &QPushButton::clicked, this, &Tf_entita_view::b_editClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_entita_view::b_deleteClick);
    connect(b_atr_up, &QToolButton::clicked, this, &Tf_entita_view::b_atr_upClick);
    connect(b_atr_down, &QToolButton::clicked, this, &Tf_entita_view::b_atr_downClick);
    connect(g_atrib, &QTableWidget::cellDoubleClicked, this, &Tf_entita_view::g_atribDblClick);
    // A row dragged in the grid and the Up and Down buttons end in the same method,
    // g_atribRowMoved, which changes the vector and redraws.
    g_atrib->SetRowsMovable(true);
    connect(g_atrib, &TImpGrid::RowMoved, this, &Tf_entita_view::g_atribRowMoved);
    connect(e_atrname, &QLineEdit::textChanged, this, &Tf_entita_view::e_atrnameChange);
    connect(b_speed_add, &QPushButton::clicked, this, &Tf_entita_view::b_speed_addClick);
    return page;
}

QWidget *Tf_entita_view::indexPage()
{
    auto *page = new QWidget(this);
    page->setObjectName("TabSheet2");
    auto *layout = new QVBoxLayout(page);
    g_index = new TImpGrid({tr("#"), tr("Index"), tr("Columns"), tr("Unique"), tr("Order"), tr("Clustered")},
                           {30, 120, 160, 60, 60, 60}, page);
    g_index->setObjectName("g_index");
    layout->addWidget(g_index);
    auto *row = new QHBoxLayout;
    // Both helpers append to the row layout as they are called, so the order of the calls below is
    // the order of the buttons on the page.
    auto tool = [&](const char *name, const QString &text) {
        auto *made = new QToolButton(page);
        made->setObjectName(name);
        made->setText(text);
        row->addWidget(made);
        return made;
    };
    auto button = [&](const char *name, const QString &text) {
        auto *made = new QPushButton(text, page);
        made->setObjectName(name);
        row->addWidget(made);
        return made;
    };
    sb_ind_up = tool("sb_ind_up", tr("Up"));
    sb_ind_down = tool("sb_ind_down", tr("Down"));
    b_add_ind = button("b_add_ind", tr("A&dd..."));
    b_edit_i = button("b_edit_i", tr("&Edit..."));
    b_delete_i = button("b_delete_i", tr("De&lete"));
    layout->addLayout(row);

    connect(b_add_ind, &QPushButton::clicked, this, &Tf_entita_view::b_add_indClick);
    connect(b_edit_i, &QPushButton::clicked, this, &Tf_entita_view::b_edit_iClick);
    connect(b_delete_i, &QPushButton::clicked, this, &Tf_entita_view::b_delete_iClick);
    connect(sb_ind_up, &QToolButton::clicked, this, &Tf_entita_view::sb_ind_upClick);
    connect(sb_ind_down, &QToolButton::clicked, this, &Tf_entita_view::sb_ind_downClick);
    connect(g_index, &QTableWidget::cellDoubleClicked, this, &Tf_entita_view::g_indexDblClick);
    g_index->SetRowsMovable(true);
    connect(g_index, &TImpGrid::RowMoved, this, &Tf_entita_view::g_indexRowMoved);
    return page;
}

// The row must be a valid position in m_attributes, as it is not tested here. A domain is shown by
// its name and takes precedence over the attribute's own type, which is shown with its length and
// decimals; if neither is found the cell stays empty.
void Tf_entita_view::fillAttributeRow(int row)
{
    const TAtribut &attribute = *m_attributes[static_cast<std::size_t>(row)];
    g_atrib->SetCell(row, 0, QString::number(row + 1));
    g_atrib->SetCell(row, 1, KeyText(attribute));
    g_atrib->SetCell(row, 2, Q(attribute.EffectiveName()));
    QString type;
    if (const TDict_item *item =
            attribute.oidDict != 0 ? m_project.dictionary.ByOID(attribute.oidDict) : nullptr)
        type = Q(item->Name);
    else if (const TTyp *own = m_project.types ? m_project.types->ByOID(attribute.oidType) : nullptr)
        type = Q(DisplayType(*own, attribute.AtrLength, attribute.AtrDecimal));
    g_atrib->SetCell(row, 3, type);
    g_atrib->SetCell(row, 4, NotNullText(attribute));
}

void Tf_entita_view::fillAttributes()
{
    g_atrib->Reset(static_cast<int>(m_attributes.size()));
    for (int row = 0; row < static_cast<int>(m_attributes.size()); ++row)
        fillAttributeRow(row);
}

// Kind decides only when the type set has both sorts of index: Kind 0 then shows the expression
// and another value the columns. A set with expressions alone shows the expression whatever the
// Kind, and without a type set the cell is empty. Column names are joined in the order of m_items,
// so items A and B give "A,B".
void Tf_entita_view::fillIndexes()
{
    const TTyp_sady *set = m_project.typeSet;
    g_index->Reset(static_cast<int>(m_indexes.size()));
    for (std::size_t i = 0; i < m_indexes.size(); ++i) {
        const TIndex &index = *m_indexes[i];
        const int row = static_cast<int>(i);
        std::string columns;
        // A type set with both kinds shows each index by its own kind.
        const bool expression = set && set->ExpressionIndexes && (index.Kind == 0 || !set->ColumnIndexes);
        if (expression) {
            columns = index.Expression;
        } else if (set && set->ColumnIndexes) {
            for (const auto &item : m_items)
                if (item->oidInd == index.OID)
                    columns += (columns.empty() ? "" : ",") + item->Name;
        }
        g_index->SetCell(row, 0, QString::number(row + 1));
        g_index->SetCell(row, 1, Q(index.Name));
        g_index->SetCell(row, 2, Q(columns));
        g_index->SetCell(row, 3, index.IndexUnique ? tr("Unique") : QString());
        g_index->SetCell(row, 4, index.IndexDescend ? tr("Desc") : tr("Asc"));
        g_index->SetCell(row, 5, index.IndexClustered ? tr("Clustered") : QString());
    }
}

// Reads the project's relations and not the dialog's copies. The two tests are separate, so an
// entity related to itself appears under both parents and children, and a relation whose other
// entity is not found adds no line.
void Tf_entita_view::fillTree()
{
    TreeView1->clear();
    auto *root = new QTreeWidgetItem(TreeView1, {tr("Relations")});
    auto *parents = new QTreeWidgetItem(root, {tr("Parents")});
    auto *children = new QTreeWidgetItem(root, {tr("Children")});
    for (const TRelace *relation : m_project.relations) {
        if (relation->OidEntChild == m_entity.OID) {
            if (const TEntita *parent = m_project.entities.ByOID(relation->OidEntParent))
                new QTreeWidgetItem(parents, {Q(parent->Name)});
        }
        if (relation->OidEntParent == m_entity.OID) {
            if (const TEntita *child = m_project.entities.ByOID(relation->OidEntChild))
                new QTreeWidgetItem(children, {Q(child->Name)});
        }
    }
    TreeView1->expandAll();
}

// Index items hold a copy of the column name and go stale when an attribute is renamed. An item
// whose attribute is not in m_attributes keeps its name.
void Tf_entita_view::refreshItemNames()
{
    for (auto &item : m_items) {
        for (const auto &attribute : m_attributes)
            if (attribute->OID == item->oidAtr)
                item->SetName(attribute->AtrColName);
    }
}

// The editor writes straight into the element of m_attributes, so on OK there is nothing to copy
// back. It gets the table name as typed at this moment, saved or not. The index grid is refreshed
// too, because a changed column name shows in its column lists.
void Tf_entita_view::editAttribute(int row)
{
    if (row < 0 || row >= static_cast<int>(m_attributes.size()))
        return;
    Tf_atribut_edit editor(m_project, *m_attributes[static_cast<std::size_t>(row)], A(e_tabulka->text()),
                           this);
    editor.exec();
    m_changed = m_changed || editor.changed();
    if (editor.confirmed())
        fillAttributes();
    refreshItemNames();
    fillIndexes();
}

// The new attribute belongs to this method until the editor is confirmed, and only then joins the
// vector; otherwise it goes away on return and the list is unchanged.
void Tf_entita_view::B_addClick()
{
    auto attribute = m_project.attributes.NewItem();
    attribute->oidEnt = m_entity.OID;
    Tf_atribut_edit editor(m_project, *attribute, A(e_tabulka->text()), this);
    editor.exec();
    m_changed = m_changed || editor.changed();
    if (editor.confirmed())
        m_attributes.push_back(std::move(attribute));
    fillAttributes();
}

void Tf_entita_view::b_editClick()
{
    editAttribute(g_atrib->SelectedRow());
}

// A double click on the key or the not-null column switches the value in place; other columns open
// the editor. The key of a foreign-key attribute cannot be switched here.
void Tf_entita_view::g_atribDblClick(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(m_attributes.size()))
        return;
    if (column != 1 && column != 4) {
        editAttribute(row);
        return;
    }
    TAtribut &attribute = *m_attributes[static_cast<std::size_t>(row)];
    const TTyp_sady *set = m_project.typeSet;
    if (column == 1 && !attribute.AtrFK())
        attribute.AtrPK = !attribute.AtrPK;
    if (column == 4 && set && set->NotNull)
        attribute.AtrNotNull = !attribute.AtrNotNull;
    m_changed = true;
    // Runs after both switches, so where a key implies not null, turning not null off on a key
    // attribute is undone at once, and turning the key on sets it.
    if (attribute.AtrPK && set && set->KeyImpliesNotNull)
        attribute.AtrNotNull = true;
    fillAttributeRow(row);
}

void Tf_entita_view::b_deleteClick()
{
    const int row = g_atrib->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_attributes.size()))
        return;
    const TAtribut &attribute = *m_attributes[static_cast<std::size_t>(row)];
    if (attribute.AtrFK()) {
        ShowError("The attribute '" + attribute.EffectiveName() +
                  "' is a foreign key; it goes with its relation.");
        return;
    }
    if (attribute.InhAtr > 0) {
        ShowError("The attribute '" + attribute.EffectiveName() + "' is inherited and cannot be deleted.");
        return;
    }
    // An item in m_items finds its attribute by OID. If the attribute went while an index still
    // used it, OK would store an index column that points to nothing in this entity.
    if (std::any_of(m_items.begin(), m_items.end(),
                    [&](const auto &item) { return item->oidAtr == attribute.OID; })) {
        ShowError("The attribute '" + attribute.EffectiveName() + "' is a column of an index.\r\n" +
                  "Remove it from the index first.");
        return;
    }
    // The reference taken above ends with this erase, so the attribute's name must not be used
    // after it.
    m_attributes.erase(m_attributes.begin() + row);
    fillAttributes();
    m_changed = true;
}

// No bounds are tested here: from row 0 the target is -1, which MoveMember refuses. Moving the
// last row down fails the same way, with a target equal to the count.
void Tf_entita_view::b_atr_upClick()
{
    g_atribRowMoved(g_atrib->SelectedRow(), g_atrib->SelectedRow() - 1);
}

void Tf_entita_view::b_atr_downClick()
{
    g_atribRowMoved(g_atrib->SelectedRow(), g_atrib->SelectedRow() + 1);
}

// The target is the final position: moving 0 to 2 in A, B, C, D gives B, C, A, D. The grid is
// refilled because the row numbers change as well, and the selection follows the moved row, so
// repeated presses of Up or Down carry the same attribute on.
void Tf_entita_view::g_atribRowMoved(int from, int to)
{
    if (!MoveMember(m_attributes, from, to))
        return;
    fillAttributes();
    g_atrib->SelectRow(to);
    m_changed = true;
}

// While a new name is being typed, Enter triggers quick add instead of OK, so it adds the
// attribute and does not close the dialog. Once the field is blank, OK is the default again.
void Tf_entita_view::e_atrnameChange()
{
    const bool quick = !IsBlank(A(e_atrname->text()));
    b_speed_add->setEnabled(quick);
    b_speed_add->setDefault(quick);
    b_ok->setDefault(!quick);
}

// Adds an attribute without opening its editor, so the values the editor would offer are filled in
// here: the column name from the naming rule, then the default type with its default length and
// decimals, or 0 where the type has none.
void Tf_entita_view::b_speed_addClick()
{
    const std::string name = CutName(Trim(A(e_atrname->text())));
    if (name.empty())
        return;
    auto attribute = m_project.attributes.NewItem();
    attribute->oidEnt = m_entity.OID;
    attribute->Name = name;
    attribute->AtrColName = m_project.ColumnNameFor(name, A(e_tabulka->text()));
    // Stored here because the attribute editor, which otherwise does this on its OK, is not
    // involved.
    attribute->remembered.Set(RememberedTexts::ColName, attribute->AtrColName);
    if (m_project.typeSet) {
        attribute->oidType = m_project.typeSet->DefaultType;
        if (const TTyp *type = m_project.types ? m_project.types->ByOID(attribute->oidType) : nullptr) {
            attribute->AtrLength = type->LengthExist ? type->LengthDefault : 0;
            attribute->AtrDecimal = type->DecimalExist ? type->DecimalDefault : 0;
        }
    }
    // Clearing sends textChanged, so e_atrnameChange runs at this point and hands the default back
    // to OK. The name was already copied from the field above.
    e_atrname->clear();
    m_attributes.push_back(std::move(attribute));
    fillAttributes();
    m_changed = true;
}

// The editor receives m_items with the columns of the entity's other indexes as well, since they
// share one vector.
void Tf_entita_view::editIndex(int row)
{
    if (row < 0 || row >= static_cast<int>(m_indexes.size()))
        return;
    Tf_index_edit editor(m_project, m_items, m_attributes, *m_indexes[static_cast<std::size_t>(row)], this);
    editor.exec();
    if (editor.confirmed()) {
        m_changed = true;
        fillIndexes();
    }
}

void Tf_entita_view::b_add_indClick()
{
    auto index = m_project.indexes.NewItem();
    index->oidEnt = m_entity.OID;
    // fillIndexes reads Kind 0 as an expression, so in a type set with both sorts a new index
    // starts out as one made of columns.
    index->Kind = 1;
    Tf_index_edit editor(m_project, m_items, m_attributes, *index, this);
    editor.exec();
    if (editor.confirmed()) {
        m_indexes.push_back(std::move(index));
        m_changed = true;
        fillIndexes();
    }
}

void Tf_entita_view::b_edit_iClick()
{
    editIndex(g_index->SelectedRow());
}

void Tf_entita_view::g_indexDblClick()
{
    editIndex(g_index->SelectedRow());
}

void Tf_entita_view::b_delete_iClick()
{
    const int row = g_index->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_indexes.size()))
        return;
    // The OID is taken before the erase because the index object goes with it. Its columns must go
    // too: otherwise OK would add items for an index that no longer exists, and b_deleteClick
    // would go on refusing to delete their attributes.
    const std::int32_t oid = m_indexes[static_cast<std::size_t>(row)]->OID;
    std::erase_if(m_items, [oid](const auto &item) { return item->oidInd == oid; });
    m_indexes.erase(m_indexes.begin() + row);
    fillIndexes();
    m_changed = true;
}

void Tf_entita_view::sb_ind_upClick()
{
    g_indexRowMoved(g_index->SelectedRow(), g_index->SelectedRow() - 1);
}

void Tf_entita_view::sb_ind_downClick()
{
    g_indexRowMoved(g_index->SelectedRow(), g_index->SelectedRow() + 1);
}

void Tf_entita_view::g_indexRowMoved(int from, int to)
{
    if (!MoveMember(m_indexes, from, to))
        return;
    fillIndexes();
    g_index->SelectRow(to);
    m_changed = true;
}

// Replaces whatever table name is there, unlike the attribute editor's automatic column name,
// which fills only a blank field.
void Tf_entita_view::b_tabClick()
{
    e_tabulka->setText(Q(m_project.TableNameFor(A(e_entita->text()))));
}

// The dragged edit only has to be tagged; its text is not used, and the table name is made from
// the entity field.
void Tf_entita_view::e_tabulkaDragDrop(QLineEdit *source)
{
    if (source && source->property("tag").toInt() == 1)
        b_tabClick();
}

// Fills m_copy with the entity's own fields alone. Attributes and indexes are not part of it,
// which is why reject() looks at m_changed as well.
void Tf_entita_view::readForm()
{
    m_copy->SetName(A(e_entita->text()));
    m_copy->EntTableName = CutName(A(e_tabulka->text()));
    m_copy->Notes = TextToLines(m_poznamka->toPlainText());
    m_copy->UserTriggers = TextToLines(m_trigger_user->toPlainText());
    m_copy->Storage = TextToLines(m_storage->toPlainText());
}

// Goes on after a fault, so one OK can report several. It reads the name fields directly and does
// not depend on readForm. ValidTableName is asked last and only when nothing else failed.
bool Tf_entita_view::checksPass()
{
    bool passed = true;
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        // Starting at i + 1 compares each pair once and no attribute with itself: 4 attributes
        // give 6 comparisons.
        for (std::size_t j = i + 1; j < m_attributes.size(); ++j) {
            const TAtribut &first = *m_attributes[i];
            const TAtribut &second = *m_attributes[j];
            if (SameName(first.EffectiveName(), second.EffectiveName())) {
                ShowError("Two attributes are named '" + first.EffectiveName() + "'.");
                passed = false;
            }
            if (SameName(first.AtrColName, second.AtrColName)) {
                ShowError("The attribute '" + second.EffectiveName() + "' has the column name '" +
                          second.AtrColName + "' of another attribute.");
                passed = false;
            }
        }
    }
    const std::string name = A(e_entita->text());
    const std::string table = A(e_tabulka->text());
    for (const TEntita *other : m_project.entities) {
        // The entity being edited is still in the project under its old names; without this skip,
        // saving it unrenamed would clash with itself.
        if (other == &m_entity)
            continue;
        if (SameName(other->Name, name)) {
            ShowError("Another entity is named '" + name + "'.");
            passed = false;
        }
        if (SameName(other->EntTableName, table)) {
            ShowError("The table name '" + table + "' belongs to entity '" + other->Name + "'.");
            passed = false;
        }
    }
    if (IsBlank(name)) {
        ShowError("The entity has no name.");
        passed = false;
    }
    if (IsBlank(table)) {
        ShowError("The entity has no table name.");
        passed = false;
    }
    if (passed && m_project.typeSet)
        passed = m_project.typeSet->ValidTableName(table);
    return passed;
}

void Tf_entita_view::b_okClick()
{
    if (!checksPass())
        return;
    // Up to here a move has changed only positions in the vectors; this turns them into the stored
    // order, counted from 0, which SortByOrder uses at the next opening.
    for (std::size_t i = 0; i < m_attributes.size(); ++i)
        m_attributes[i]->order = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < m_indexes.size(); ++i)
        m_indexes[i]->order = static_cast<std::int32_t>(i);

    // Collects the project's indexes of this entity together with the edited ones, so that the
    // columns of deleted indexes are found too. With 11 and 12 in the project, 12 deleted and 15
    // added, the set is 11, 12 and 15. It has to be built before the project's indexes are deleted
    // below.
    const std::int32_t oid = m_entity.OID;
    std::set<std::int32_t> indexes;
    for (const TIndex *index : m_project.indexes)
        if (index->oidEnt == oid)
            indexes.insert(index->OID);
    for (const auto &index : m_indexes)
        indexes.insert(index->OID);
    // The old members go before the edited ones are added. The other way round, these conditions
    // would match the new members and delete them as well.
    m_project.indexItems.DeleteWhere(
        [&](const TIndex_item *item) { return indexes.count(item->oidInd) > 0; });
    m_project.indexes.DeleteWhere([&](const TIndex *index) { return index->oidEnt == oid; });
    m_project.attributes.DeleteWhere([&](const TAtribut *attribute) { return attribute->oidEnt == oid; });
    for (auto &attribute : m_attributes)
        m_project.attributes.Add(std::move(attribute));
    for (auto &index : m_indexes)
        m_project.indexes.Add(std::move(index));
    for (auto &item : m_items)
        m_project.indexItems.Add(std::move(item));
    // After the moves the vectors hold null pointers, which the fill methods would dereference, so
    // they are emptied.
    m_attributes.clear();
    m_indexes.clear();
    m_items.clear();

    readForm();
    m_entity.Assign(*m_copy);
    // Comes after the attributes, indexes, index items and the entity's own fields are in place,
    // so the caches are built from the new state.
    m_project.RebuildCaches();
    m_confirmed = true;
    m_changed = true;
    m_project.changed = true;
    accept();
}

void Tf_entita_view::b_cancelClick()
{
    reject();
}

// The text fields are compared through m_copy, while changes to attributes and indexes are known
// from m_changed. If the user keeps the changes, the dialog stays open with everything as it was.
void Tf_entita_view::reject()
{
    readForm();
    if (!veltrix::editors::MayDiscard(m_changed || !m_copy->SameAs(m_entity)))
        return;
    // The edited vectors were never put into the project, so after a cancel the flag must not
    // report a change.
    m_changed = false;
    TForm_predek::reject();
}
