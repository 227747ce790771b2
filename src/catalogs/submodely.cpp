/*
 * Runs a modal list where submodels are added, edited and deleted on copies taken from the
 * project. Row n of the grid is element n of the submodel list, while the items of all submodels
 * share one second list, tied to their submodels by OID. Adding and editing lend that item list to
 * the editor window, which changes it only when confirmed. OK checks the names, then moves both
 * lists into the project; Cancel drops them after a question. A free function at the end edits a
 * single submodel without the list.
 */
#include "catalogs/submodely.h"

#include "catalogs/catalog_support.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "platform/ansi_text.h"
#include "platform/ui/impgrid.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace veltrix::catalogs {

Tf_submodely::Tf_submodely(QWidget *owner, core::tprojekt &project) : TForm_predek(owner), m_project(project)
{
    setObjectName(QStringLiteral("Tf_submodely"));
    setWindowTitle(tr("Submodels"));
    resize(420, 360);
    Panel1 = platform::Named<QFrame>(this, "Panel1");
    Panel2 = platform::Named<QFrame>(this, "Panel2");
    Panel3 = platform::Named<QFrame>(Panel2, "Panel3");
    Panel4 = platform::Named<QFrame>(Panel2, "Panel4");
    grid = new TImpGrid({QString(), tr("Submodel")}, {}, Panel1);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnHidden(0, true);
    (new QVBoxLayout(Panel1))->addWidget(grid);
    b_add = platform::NamedButton(Panel3, "b_add", tr("&Add"));
    b_edit = platform::NamedButton(Panel3, "b_edit", tr("&Edit"));
    b_delete = platform::NamedButton(Panel3, "b_delete", tr("&Delete"));
    b_ok = platform::NamedButton(Panel4, "b_ok", tr("OK"));
    b_cancel = platform::NamedButton(Panel4, "b_cancel", tr("Cancel"));
    b_help = platform::NamedButton(Panel4, "b_help", tr("Help"));
    b_help->setEnabled(false);
    auto *edits = new QVBoxLayout(Panel3);
    for (QPushButton *button : {b_add, b_edit, b_delete})
        edits->addWidget(button);
    auto *closing = new QVBoxLayout(Panel4);
    for (QPushButton *button : {b_ok, b_cancel, b_help})
        closing->addWidget(button);
    auto *side = new QVBoxLayout(Panel2);
    side->addWidget(Panel3);
    side->addStretch();
    side->addWidget(Panel4);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    connect(b_add, &QPushButton::clicked, this, &Tf_submodely::b_addClick);
    connect(b_edit, &QPushButton::clicked, this, &Tf_submodely::b_editClick);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &Tf_submodely::gridDblClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_submodely::b_deleteClick);
    connect(b_ok, &QPushButton::clicked, this, &Tf_submodely::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_submodely::b_cancelClick);
    // Comes last because it fills the grid, which has to exist by then.
    FormCreate();
}

Tf_submodely::~Tf_submodely() = default;

void Tf_submodely::FormCreate()
{
    m_submodels = m_project.CopyAllSubmodels();
    m_items = m_project.CopyAllSubmodelItems();
    ShowSubmodels();
}

core::TSubmodel *Tf_submodely::SubmodelAt(int row) const
{
    // Qt reports row -1 when no cell is current; that gives null here, and the edit and delete
    // handlers then do nothing.
    return row >= 0 && row < int(m_submodels.size()) ? m_submodels[std::size_t(row)].get() : nullptr;
}

void Tf_submodely::ShowSubmodels()
{
    // Read before the grid is rebuilt, so the selection can be put back. If the last of three rows
    // was deleted, row 2 is clamped to 1, the new last row.
    const int current = grid->currentRow();
    grid->ResetNumbered(int(m_submodels.size()));
    for (std::size_t i = 0; i < m_submodels.size(); ++i)
        grid->SetCell(int(i), 1, platform::FromAnsi(m_submodels[i]->Name));
    grid->setCurrentCell(std::clamp(current, 0, grid->rowCount() - 1), 1);
}

void Tf_submodely::b_addClick()
{
    // Owned by this function until the editor is accepted, so returning early on a cancel destroys
    // it.
    std::unique_ptr<core::TSubmodel> submodel = m_project.NewSubmodel();
    Tf_submodely_edit editor(this, m_project, m_items, *submodel);
    if (editor.exec() != QDialog::Accepted)
        return;
    m_submodels.push_back(std::move(submodel));
    // A new submodel is a change even when no member was ticked.
    m_changed = true;
    ShowSubmodels();
    // ShowSubmodels puts the earlier row back, so the new last row has to be selected after it.
    grid->setCurrentCell(int(m_submodels.size()) - 1, 1);
}

void Tf_submodely::b_editClick()
{
    core::TSubmodel *submodel = SubmodelAt(grid->currentRow());
    if (submodel == nullptr)
        return;
    // The editor writes into this same object and into m_items, so on OK nothing has to be copied
    // back; only the name in the grid needs refreshing.
    Tf_submodely_edit editor(this, m_project, m_items, *submodel);
    if (editor.exec() == QDialog::Accepted)
        m_changed = true;
    ShowSubmodels();
}

void Tf_submodely::gridDblClick()
{
    b_editClick();
}

void Tf_submodely::b_deleteClick()
{
    const int row = grid->currentRow();
    core::TSubmodel *submodel = SubmodelAt(row);
    if (submodel == nullptr)
        return;
    // OID 0 stands for the whole model, and b_okClick falls back to it when the current submodel
    // is gone, so it has to stay in the list.
    if (submodel->OID == 0) {
        core::ShowWarning("The view of the whole model cannot be deleted.");
        return;
    }
    if (!Confirm("Delete the submodel " + submodel->Name + "?"))
        return;
    // The items go first, found by the OID; erasing the row then destroys the object that the
    // submodel pointer refers to, so it must not be used afterwards.
    const std::int32_t oid = submodel->OID;
    std::erase_if(m_items, [oid](const auto &item) { return item->Submodel == oid; });
    m_submodels.erase(m_submodels.begin() + row);
    m_changed = true;
    ShowSubmodels();
}

void Tf_submodely::b_okClick()
{
    // Compares each pair once, ignoring case and outer blanks, so "Orders" and " orders " clash.
    // This runs before anything is moved, so a refusal leaves the project and the working lists as
    // they were.
    for (std::size_t i = 0; i < m_submodels.size(); ++i) {
        for (std::size_t j = i + 1; j < m_submodels.size(); ++j) {
            if (core::EqualNoCase(core::Trim(m_submodels[i]->Name), core::Trim(m_submodels[j]->Name))) {
                core::ShowError("Two submodels are named " + core::Trim(m_submodels[j]->Name) + ".");
                return;
            }
        }
    }
    // The counters are saved before the collections are emptied and put back after refilling. If
    // the last number was 7 and submodel 7 was deleted, the counter still stands at 7 afterwards.
    const std::int32_t lastSubmodel = m_project.submodels.lastOID;
    const std::int32_t lastItem = m_project.submodelItems.lastOID;
    m_project.submodels.Clear();
    m_project.submodelItems.Clear();
    for (auto &submodel : m_submodels)
        m_project.submodels.Add(std::move(submodel));
    for (auto &item : m_items)
        m_project.submodelItems.Add(std::move(item));
    // The moves left null pointers behind, and code such as ShowSubmodels dereferences each
    // element.
    m_submodels.clear();
    m_items.clear();
    m_project.submodels.lastOID = lastSubmodel;
    m_project.submodelItems.lastOID = lastItem;
    // A design window showing a deleted submodel falls back to the whole model.
    if (m_project.submodels.ByOID(m_project.currentSubmodel) == nullptr)
        m_project.currentSubmodel = 0;
    // Runs once both collections and the current submodel have their final contents.
    m_project.RebuildCaches();
    m_project.changed = true;
    m_ok = true;
    m_closing = true;
    accept();
}

// Returns false when the user wants to keep editing, and the caller must then leave the window
// open. The question is put only when there are unconfirmed changes.
bool Tf_submodely::FormClose()
{
    if (!m_ok && m_changed && !Confirm("Discard the changes of the submodels?"))
        return false;
    m_submodels.clear();
    m_items.clear();
    return true;
}

void Tf_submodely::b_cancelClick()
{
    if (!FormClose())
        return;
    m_closing = true;
    // Calls the base class directly: this class's own reject() does nothing once m_closing is set,
    // so the window would stay open.
    TForm_predek::reject();
}

// Qt calls this for Escape, so that key leads to the same question as the Cancel button.
void Tf_submodely::reject()
{
    if (!m_closing)
        b_cancelClick();
}

bool ShowSubmodels(core::tprojekt &project, QWidget *owner)
{
    Tf_submodely window(owner, project);
    return window.exec() == QDialog::Accepted;
}

// The editor writes into the given submodel itself, and only the items are stored in the project
// here. A submodel that is not yet in the project has to be added by the caller.
bool EditSubmodel(core::tprojekt &project, core::TSubmodel &submodel,
                  const std::vector<core::TEntita *> &members, QWidget *owner)
{
    SubmodelItems items = project.CopyAllSubmodelItems();
    std::unique_ptr<Tf_submodely_edit> editor;
    // An empty list means that no selection was given, so the present members are kept rather than
    // all unticked.
    if (members.empty())
        editor = std::make_unique<Tf_submodely_edit>(owner, project, items, submodel);
    else
        editor = std::make_unique<Tf_submodely_edit>(
            owner, project, items, submodel,
            std::vector<const core::TEntita *>(members.begin(), members.end()));
    if (editor->exec() != QDialog::Accepted)
        return false;
    // Read after the editor has closed, so that any change it made to the counter is kept through
    // the refill.
    const std::int32_t lastItem = project.submodelItems.lastOID;
    project.submodelItems.Clear();
    for (auto &item : items)
        project.submodelItems.Add(std::move(item));
    project.submodelItems.lastOID = lastItem;
    project.RebuildCaches();
    return true;
}

} // namespace veltrix::catalogs
