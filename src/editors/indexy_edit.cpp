/*
 * Edits one index and its columns on copies, and writes them back on OK. The constructor copies
 * the index and clones its items out of the list shared with the caller; setKind() then switches
 * the form between a column list and an expression. Adding, removing, reordering or flipping a
 * column changes m_items and calls fillGrids() to redraw. The order of m_items is the column
 * order, and Position is renumbered from it only in b_okClick(), once checksPass() has agreed.
 * Cancel calls reject() without writing to the index or the shared list.
 */
#include "editors/indexy_edit.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "editors/editor_support.h"
#include "platform/ui/impgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace veltrix::core;
using veltrix::editors::A;
using veltrix::editors::Q;
using veltrix::editors::ShowInFormColour;

namespace {

// These values are stored in the index itself, since m_kind is loaded from Kind and written back
// to it, so renumbering them would change the meaning of existing indexes.
constexpr std::uint8_t kExpressionIndex = 0;
constexpr std::uint8_t kColumnIndex = 1;

} // namespace

Tf_index_edit::Tf_index_edit(tprojekt &project, veltrix::editors::WorkingIndexItems &indexItems,
                             const veltrix::editors::WorkingAttributes &attributes, TIndex &index,
                             QWidget *parent)
    : TForm_predek(parent), m_project(project), m_indexItems(indexItems), m_attributes(attributes),
      m_index(index), m_copy(std::make_unique<TIndex>())
{
    setObjectName("f_index_edit");
    setWindowTitle(tr("Index"));
    buildForm();
    m_copy->Assign(index);

    // The type set may be null; each test below then fails, which hides the kind switch and
    // disables the four options. The switch shows only when both kinds are supported, as setKind()
    // would otherwise fall back to the single one.
    const TTyp_sady *set = project.typeSet;
    sb_indextype->setVisible(set && set->ColumnIndexes && set->ExpressionIndexes);
    ch_descend->setEnabled(set && set->IndexDescending);
    ch_casesensitive->setEnabled(set && set->IndexCaseSensitive);
    ch_unique->setEnabled(set && set->UniqueIndexes);
    ch_clustered->setEnabled(set && set->ClusteredIndexes);

    e_nazev->setText(Q(m_copy->Name));
    ch_unique->setChecked(m_copy->IndexUnique);
    ch_descend->setChecked(m_copy->IndexDescend);
    ch_casesensitive->setChecked(m_copy->CaseSensitive);
    ch_clustered->setChecked(m_copy->IndexClustered);
    e_expr->setText(Q(m_copy->Expression));
    e_filter->setText(Q(m_copy->Filter));
    m_storage->setPlainText(Q(JoinLines(m_copy->Storage, "\n")));

    // The list also holds items of other indexes, so only those with a matching oidInd are taken.
    // Working on clones leaves the originals in place if the user cancels.
    for (const auto &item : indexItems) {
        if (item->oidInd != index.OID)
            continue;
        auto copy = std::make_unique<TIndex_item>();
        copy->Assign(*item);
        m_items.push_back(std::move(copy));
    }
    // List order need not match Position. The stable sort matters for very long indexes, where
    // positions stop at 255: with 258 items the last three all hold 255 and keep their order only
    // because ties are left alone.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return a->Position < b->Position; });
    if (!(set && set->IndexItemDescending))
        grid2->setColumnCount(1);
    fillGrids();
    // Comes last because it needs the widgets and the copied Kind. It may choose another kind than
    // the stored one, but the index sees that only on OK.
    setKind(m_copy->Kind);
}

Tf_index_edit::~Tf_index_edit() = default;

void Tf_index_edit::buildForm()
{
    auto *layout = new QGridLayout(this);
    auto lineEdit = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    auto tool = [](QWidget *parent, const char *name, const QString &text) {
        auto *button = new QToolButton(parent);
        button->setObjectName(name);
        button->setText(text);
        return button;
    };
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(name);
        return box;
    };

    e_nazev = lineEdit("e_nazev");
    e_nazev->setMaxLength(static_cast<int>(kMaxNameLength));
    sb_indextype = tool(this, "sb_indextype", QString());
    layout->addWidget(veltrix::editors::Caption(tr("&Name:"), e_nazev), 0, 0);
    layout->addWidget(e_nazev, 0, 1);
    layout->addWidget(sb_indextype, 0, 2);

    Panel5 = new QWidget(this);
    Panel5->setObjectName("Panel5");
    auto *panel = new QGridLayout(Panel5);
    panel->setContentsMargins(0, 0, 0, 0);
    grid1 = new TImpGrid({tr("Key"), tr("Attribute")}, {30, 160}, Panel5);
    grid1->setObjectName("grid1");
    grid2 = new TImpGrid({tr("Column"), tr("Order")}, {160, 50}, Panel5);
    grid2->setObjectName("grid2");
    SpeedButton1 = tool(Panel5, "SpeedButton1", QStringLiteral(">"));
    SpeedButton1->setToolTip(tr("Add the column"));
    SpeedButton2 = tool(Panel5, "SpeedButton2", QStringLiteral("<"));
    SpeedButton2->setToolTip(tr("Remove the column"));
    b_up = tool(Panel5, "b_up", tr("Up"));
    b_down = tool(Panel5, "b_down", tr("Down"));
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(SpeedButton1);
    middle->addWidget(SpeedButton2);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(b_up);
    right->addWidget(b_down);
    right->addStretch();
    panel->addWidget(grid1, 0, 0);
    panel->addLayout(middle, 0, 1);
    panel->addWidget(grid2, 0, 2);
    panel->addLayout(right, 0, 3);
    layout->addWidget(Panel5, 1, 0, 1, 3);

    e_vyraz = lineEdit("e_vyraz");
    // Read-only because fillGrids() derives this text from the column list and would overwrite
    // anything typed.
    e_vyraz->setReadOnly(true);
    e_expr = lineEdit("e_expr");
    e_filter = lineEdit("e_filter");
    layout->addWidget(new QLabel(tr("Columns:"), this), 2, 0);
    layout->addWidget(e_vyraz, 2, 1, 1, 2);
    layout->addWidget(veltrix::editors::Caption(tr("&Expression:"), e_expr), 3, 0);
    layout->addWidget(e_expr, 3, 1, 1, 2);
    layout->addWidget(veltrix::editors::Caption(tr("&Filter:"), e_filter), 4, 0);
    layout->addWidget(e_filter, 4, 1, 1, 2);

    auto *flags = new QHBoxLayout;
    flags->addWidget(ch_unique = check("ch_unique", tr("&Unique")));
    flags->addWidget(ch_descend = check("ch_descend", tr("&Descending")));
    flags->addWidget(ch_casesensitive = check("ch_casesensitive", tr("&Case sensitive")));
    flags->addWidget(ch_clustered = check("ch_clustered", tr("C&lustered")));
    layout->addLayout(flags, 5, 0, 1, 3);

    m_storage = new QPlainTextEdit(this);
    m_storage->setObjectName("m_storage");
    layout->addWidget(veltrix::editors::Caption(tr("&Storage:"), m_storage), 6, 0);
    layout->addWidget(m_storage, 6, 1, 1, 2);

    const auto buttons = veltrix::editors::AddDialogButtons(this);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    layout->addWidget(buttons.box, 7, 0, 1, 3);

    connect(sb_indextype, &QToolButton::clicked, this, &Tf_index_edit::sb_indextypeClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_index_edit::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tf_index_edit::SpeedButton2Click);
    // The signal carries row and column, but the slots take no arguments and ask the grid for its
    // selection instead.
    connect(grid1, &QTableWidget::cellDoubleClicked, this, &Tf_index_edit::grid1DblClick);
    connect(grid2, &QTableWidget::cellDoubleClicked, this, &Tf_index_edit::grid2DblClick);
    connect(b_up, &QToolButton::clicked, this, &Tf_index_edit::b_upClick);
    connect(b_down, &QToolButton::clicked, this, &Tf_index_edit::b_downClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_index_edit::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_index_edit::b_cancelClick);
}

// Settles which kind is in force and enables the matching fields. An unsupported request falls
// back to the other kind: with ColumnIndexes set and ExpressionIndexes not, a request for 0 ends
// as 1. Switching only disables fields; their text and the chosen columns stay, and OK stores them
// whatever the kind.
void Tf_index_edit::setKind(std::uint8_t kind)
{
    const TTyp_sady *set = m_project.typeSet;
    const bool columns = set && set->ColumnIndexes;
    const bool expressions = set && set->ExpressionIndexes;
    if (kind == kColumnIndex && !columns)
        kind = kExpressionIndex;
    else if (kind == kExpressionIndex && !expressions)
        kind = kColumnIndex;
    m_kind = kind;

    const bool columnKind = kind == kColumnIndex;
    sb_indextype->setText(columnKind ? tr("Index field") : tr("Index expression"));
    Panel5->setEnabled(columnKind);
    // The flag is true for fields out of use, the reverse of what setEnabled() takes.
    for (QWidget *field : std::initializer_list<QWidget *>{e_vyraz, grid1, grid2})
        ShowInFormColour(field, !columnKind);
    e_vyraz->setEnabled(columnKind);
    e_expr->setEnabled(!columnKind);
    ShowInFormColour(e_expr, columnKind);
    // A filter can be entered only for an expression index, and only if the type set has
    // IndexFilter.
    const bool filter = !columnKind && set && set->IndexFilter;
    e_filter->setEnabled(filter);
    ShowInFormColour(e_filter, !filter);
}

void Tf_index_edit::sb_indextypeClick()
{
    setKind(m_kind == kColumnIndex ? kExpressionIndex : kColumnIndex);
}

// Rebuilds both grids and the column summary from the vectors, so a row number equals a vector
// index; the slots rely on that when they turn a selected row into an element.
void Tf_index_edit::fillGrids()
{
    grid1->Reset(static_cast<int>(m_attributes.size()));
    for (std::size_t i = 0; i < m_attributes.size(); ++i) {
        const TAtribut &attribute = *m_attributes[i];
        grid1->SetCell(static_cast<int>(i), 0, attribute.AtrPK ? QStringLiteral("K") : QString());
        grid1->SetCell(static_cast<int>(i), 1, Q(attribute.EffectiveName()));
    }
    grid2->Reset(static_cast<int>(m_items.size()));
    std::string names;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const TIndex_item &item = *m_items[i];
        grid2->SetCell(static_cast<int>(i), 0, Q(item.Name));
        // The constructor cuts the grid to one column when the type set has no descending items,
        // and then there is no order cell to fill.
        if (grid2->columnCount() > 1)
            grid2->SetCell(static_cast<int>(i), 1, item.IndItDescend ? tr("Desc") : tr("Asc"));
        // Two items A and B give "A,B"; an empty list gives an empty text.
        names += (i == 0 ? "" : ",") + item.Name;
    }
    e_vyraz->setText(Q(names));
}

void Tf_index_edit::SpeedButton1Click()
{
    const int row = grid1->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_attributes.size()))
        return;
    const TAtribut &attribute = *m_attributes[static_cast<std::size_t>(row)];
    // An attribute may appear once per index, and the test goes by OID, so equal names do not
    // matter. A repeated request is ignored without a message.
    if (std::any_of(m_items.begin(), m_items.end(),
                    [&](const auto &item) { return item->oidAtr == attribute.OID; }))
        return;
    // The new item is tied to the index by OID at once, but stays in m_items until OK moves it to
    // the shared list.
    auto item = m_project.indexItems.NewItem();
    item->oidInd = m_index.OID;
    item->oidAtr = attribute.OID;
    item->SetName(attribute.AtrColName);
    m_items.push_back(std::move(item));
    fillGrids();
}

void Tf_index_edit::grid1DblClick()
{
    SpeedButton1Click();
}

void Tf_index_edit::SpeedButton2Click()
{
    const int row = grid2->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    // Removes just the clone; the original leaves the shared list on OK.
    m_items.erase(m_items.begin() + row);
    fillGrids();
}

// The column decides the action: a double click on the name removes the item, one on the order
// flips it between ascending and descending.
void Tf_index_edit::grid2DblClick()
{
    const int row = grid2->SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_items.size()))
        return;
    if (grid2->currentColumn() == 0) {
        SpeedButton2Click();
    } else if (grid2->currentColumn() == 1) {
        m_items[static_cast<std::size_t>(row)]->IndItDescend =
            !m_items[static_cast<std::size_t>(row)]->IndItDescend;
        fillGrids();
        // Refilling resets the grid, so the current cell is put back for the next action on the
        // same row.
        grid2->setCurrentCell(row, 1);
    }
}

// Exchanges two neighbours for Up and Down. Both indexes are checked here, so the callers need not
// care about the ends: with three items, Down on row 2 asks for 3 and nothing happens, as does Up
// on row 0, which asks for -1.
void Tf_index_edit::swapItems(int row, int with)
{
    const int count = static_cast<int>(m_items.size());
    if (row < 0 || row >= count || with < 0 || with >= count)
        return;
    std::swap(m_items[static_cast<std::size_t>(row)], m_items[static_cast<std::size_t>(with)]);
    fillGrids();
    // The selection follows the moved item, so repeated clicks carry it further.
    grid2->SelectRow(with);
}

void Tf_index_edit::b_upClick()
{
    swapItems(grid2->SelectedRow(), grid2->SelectedRow() - 1);
}

void Tf_index_edit::b_downClick()
{
    swapItems(grid2->SelectedRow(), grid2->SelectedRow() + 1);
}

// Stops at the first failed check. A name of spaces alone counts as empty, and without a type set
// the name passes with no further test.
bool Tf_index_edit::checksPass()
{
    const TTyp_sady *set = m_project.typeSet;
    const std::string name = Trim(A(e_nazev->text()));
    if (name.empty()) {
        ShowError("The index has no name.");
        return false;
    }
    const bool columnKind = m_kind == kColumnIndex;
    // Content is demanded only for the kind in force and only if the type set supports it;
    // leftovers of the other kind do not count.
    if ((columnKind && set && set->ColumnIndexes && m_items.empty()) ||
        (!columnKind && set && set->ExpressionIndexes && IsBlank(A(e_expr->text())))) {
        ShowError("The index '" + name + "' has no columns and no expression.");
        return false;
    }
    return !set || set->ValidIndexName(name);
}

void Tf_index_edit::b_okClick()
{
    if (!checksPass())
        return;
    const TTyp_sady *set = m_project.typeSet;
    const std::string name = A(e_nazev->text());
    m_copy->SetName(set ? set->NormaliseIndexName(name) : name);
    m_copy->IndexUnique = ch_unique->isChecked();
    m_copy->IndexDescend = ch_descend->isChecked();
    m_copy->CaseSensitive = ch_casesensitive->isChecked();
    m_copy->IndexClustered = ch_clustered->isChecked();
    m_copy->Expression = A(e_expr->text());
    m_copy->Filter = A(e_filter->text());
    m_copy->Storage = SplitLines(A(m_storage->toPlainText()));
    m_copy->Kind = m_kind;
    m_index.Assign(*m_copy);

    // Position is stored in 8 bits, so it is capped: without the cap, index 256 would wrap to 0
    // and sort to the front at the next opening.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->Position = static_cast<std::uint8_t>(std::min<std::size_t>(i, 255));
    // The old items must go before the new ones are appended, because those carry the same oidInd
    // and would be erased too.
    std::erase_if(m_indexItems, [&](const auto &item) { return item->oidInd == m_index.OID; });
    for (auto &item : m_items)
        m_indexItems.push_back(std::move(item));
    // Moving left empty pointers behind; clearing the list keeps later code from dereferencing
    // them.
    m_items.clear();
    // Set before accept(), so anyone notified of the closing already sees the result.
    m_confirmed = true;
    accept();
}

void Tf_index_edit::b_cancelClick()
{
    reject();
}
