/*
 * Manages the project's domains on a copied list that replaces the project's dictionary only on
 * OK. FormCreate takes the copy, and adding, editing and deleting change m_items, set m_changed
 * and call ShowItems to sort and redraw. Grid row and index in m_items are the same number, which
 * ItemAt and the delete step rely on. One change bypasses the copy: deleting a domain in use
 * rewrites its attributes in the project at once. Closing without OK passes through FormClose,
 * which asks when there are changes to lose.
 */
#include "catalogs/slovnik.h"

#include "catalogs/catalog_support.h"
#include "catalogs/slov_edit.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "core/typ.h"
#include "platform/ansi_text.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrix::catalogs {

Tf_dict::Tf_dict(QWidget *owner, core::tprojekt &project) : TForm_predek(owner), m_project(project)
{
    setObjectName(QStringLiteral("Tf_dict"));
    setWindowTitle(tr("Dictionary"));
    resize(520, 420);
    Panel1 = platform::Named<QFrame>(this, "Panel1");
    Panel2 = platform::Named<QFrame>(this, "Panel2");
    grid = new TImpGrid({QString(), tr("Name"), tr("Type")}, {}, Panel1);
    grid->setObjectName(QStringLiteral("grid"));
    b_add = platform::NamedButton(Panel2, "b_add", tr("&Add"));
    b_edit = platform::NamedButton(Panel2, "b_edit", tr("&Edit"));
    b_delete = platform::NamedButton(Panel2, "b_delete", tr("&Delete"));
    b_ok = platform::NamedButton(Panel2, "b_ok", tr("OK"));
    B_cancel = platform::NamedButton(Panel2, "B_cancel", tr("Cancel"));
    b_help = platform::NamedButton(Panel2, "b_help", tr("Help"));
    b_help->setEnabled(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    (new QVBoxLayout(Panel1))->addWidget(grid);
    auto *buttons = new QVBoxLayout(Panel2);
    for (QPushButton *button : {b_add, b_edit, b_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {b_ok, B_cancel, b_help})
        buttons->addWidget(button);
    auto *body = new QHBoxLayout;
    body->addWidget(Panel1, 1);
    body->addWidget(Panel2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    connect(b_add, &QPushButton::clicked, this, &Tf_dict::b_addClick);
    connect(b_edit, &QPushButton::clicked, this, &Tf_dict::b_editClick);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &Tf_dict::gridDblClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_dict::b_deleteClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_dict::b_okClick);
    connect(B_cancel, &QPushButton::clicked, this, &Tf_dict::B_cancelClick);
    FormCreate();
}

Tf_dict::~Tf_dict() = default;

void Tf_dict::FormCreate()
{
    // The window owns these copies, so edits stay invisible to the project until b_okClick hands
    // them over.
    m_items = m_project.CopyDictionary();
    ShowItems();
}

core::TDict_item *Tf_dict::ItemAt(int row) const
{
    // A grid without a current row reports -1, which gives null here, so callers need just one
    // test.
    return row >= 0 && row < int(m_items.size()) ? m_items[std::size_t(row)].get() : nullptr;
}

void Tf_dict::ShowItems()
{
    // Byte order, case-sensitive, equal names keep their order.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto &a, const auto &b) { return a->Name < b->Name; });
    // Read before the reset, which rebuilds the rows. The selection is kept by position and
    // clamped: after deleting the last of five rows, current is 4, four rows remain, and row 3 is
    // selected. The initial -1 becomes 0.
    const int current = grid->currentRow();
    grid->ResetNumbered(int(m_items.size()));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const core::TDict_item &item = *m_items[i];
        grid->SetCell(int(i), 1, platform::FromAnsi(item.Name));
        // A domain whose type is not found still gets its row, with an empty type cell.
        const core::TTyp *type = m_project.types ? m_project.types->ByOID(item.OidType) : nullptr;
        grid->SetCell(int(i), 2,
                      platform::FromAnsi(type ? core::DisplayType(*type, item.DictLength, item.DictDecimal)
                                              : std::string()));
    }
    grid->setCurrentCell(std::clamp(current, 0, grid->rowCount() - 1), 1);
    StatusBar1->showMessage(tr("%n domain(s)", nullptr, int(m_items.size())));
}

bool Tf_dict::EditItem(core::TDict_item &item)
{
    // The editor writes to the item only when accepted, so a false answer means the item is
    // unchanged.
    Tf_slov_edit editor(this, m_project, item);
    return editor.exec() == QDialog::Accepted;
}

void Tf_dict::b_addClick()
{
    // Held by this local pointer until the editor is accepted; on Cancel it is destroyed and the
    // list never sees it.
    std::unique_ptr<core::TDict_item> item = m_project.NewDictItem();
    if (!EditItem(*item))
        return;
    // The address is kept because item is empty after the move and sorting changes the index.
    // Sorting moves the owning pointers, not the objects, so the address still finds the new row.
    const core::TDict_item *added = item.get();
    m_items.push_back(std::move(item));
    m_changed = true;
    ShowItems();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == added)
            grid->setCurrentCell(int(i), 1);
}

void Tf_dict::b_editClick()
{
    core::TDict_item *item = ItemAt(grid->currentRow());
    if (item == nullptr || !EditItem(*item))
        return;
    // Set on OK even if the user altered nothing, so cancelling the dictionary afterwards will
    // ask.
    m_changed = true;
    ShowItems();
}

void Tf_dict::gridDblClick()
{
    b_editClick();
}

void Tf_dict::b_deleteClick()
{
    const int row = grid->currentRow();
    core::TDict_item *item = ItemAt(row);
    if (item == nullptr)
        return;
    std::vector<core::TAtribut *> users;
    for (core::TAtribut *attribute : m_project.attributes)
        if (attribute->oidDict == item->OID)
            users.push_back(attribute);
    // An unused domain is removed without a question, since Cancel still brings it back.
    if (!users.empty()) {
        const std::string question = "The domain " + item->Name + " is used by " +
                                     std::to_string(users.size()) +
                                     " attribute(s).\nThose attributes keep its type, length and decimals as "
                                     "their own.\nThis cannot be undone by Cancel.\nDelete the domain?";
        if (!Confirm(question))
            return;
        // Gives each attribute its own copy of the domain's type before the link is cut. A domain
        // of length 30 with 2 decimals leaves its attributes with 30 and 2. This must precede the
        // erase below, which destroys item.
        for (core::TAtribut *attribute : users) {
            attribute->oidDict = 0;
            attribute->oidType = item->OidType;
            attribute->AtrLength = item->DictLength;
            attribute->AtrDecimal = item->DictDecimal;
        }
        // The attributes changed in the model itself, whatever becomes of this window.
        m_project.changed = true;
    }
    // Row equals index because ShowItems sorted m_items itself and not just the display.
    m_items.erase(m_items.begin() + row);
    m_changed = true;
    ShowItems();
}

void Tf_dict::b_okClick()
{
    // Compares each pair once, four domains giving six comparisons, and finishes before the
    // project is touched, so a clash leaves both the project and the window as they were.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        for (std::size_t j = i + 1; j < m_items.size(); ++j) {
            const core::TDict_item &a = *m_items[i];
            const core::TDict_item &b = *m_items[j];
            // Trimmed and without regard to case, so "Price" and " price " clash here although the
            // sort order treats them as different.
            const bool sameName = core::EqualNoCase(core::Trim(a.Name), core::Trim(b.Name));
            // Blank physical names are exempt; otherwise two domains without one could not
            // coexist.
            const bool samePhysical =
                !core::IsBlank(a.PhysicalName) &&
                core::EqualNoCase(core::Trim(a.PhysicalName), core::Trim(b.PhysicalName));
            if (sameName || samePhysical) {
                core::ShowError("The domains " + a.Name + " and " + b.Name + " have the same " +
                                (sameName ? "name." : "physical name ") +
                                (sameName ? "" : a.PhysicalName + "."));
                return;
            }
        }
    }
    // Saved ahead of Clear and Add and put back after them, so rebuilding the list leaves the OID
    // counter where it was.
    const std::int32_t lastOID = m_project.dictionary.lastOID;
    m_project.dictionary.Clear();
    for (auto &item : m_items)
        m_project.dictionary.Add(std::move(item));
    // The items were handed to the dictionary, so only the leftover slots are dropped.
    m_items.clear();
    m_project.dictionary.lastOID = lastOID;
    m_project.changed = true;
    m_ok = true;
    m_closing = true;
    accept();
}

bool Tf_dict::FormClose()
{
    // Asks only if something was changed and OK was not pressed. False means the user chose to
    // stay, and m_items is then kept intact.
    if (!m_ok && m_changed && !Confirm("Discard the changes of the dictionary?"))
        return false;
    m_items.clear();
    return true;
}

void Tf_dict::B_cancelClick()
{
    if (!FormClose())
        return;
    m_closing = true;
    // Goes straight to the base class; the override below would return at once because m_closing
    // is set.
    TForm_predek::reject();
}

// Escape and the close button arrive here, so they get the same question as Cancel.
void Tf_dict::reject()
{
    if (!m_closing)
        B_cancelClick();
}

void ShowDictionary(core::tprojekt &project, QWidget *owner)
{
    // Modal and without a result: changes reach the project through OK or through the deletion of
    // a domain in use, and both set its changed flag.
    Tf_dict window(owner, project);
    window.exec();
}

} // namespace veltrix::catalogs
