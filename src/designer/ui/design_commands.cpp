// The design window's commands: editing, deleting, aligning, colours and font, the clipboard,
// submodels, the model-level windows, undo and redo.
#include "designer/ui/design.h"

#include "designer/graph_entita.h"
#include "designer/graph_freetext.h"
#include "designer/graph_razitko.h"
#include "designer/graph_relace.h"
#include "designer/ui/design_convert.h"
#include "designer/ui/design_hooks.h"
#include "designer/ui/design_surface.h"
#include "designer/undo_history.h"
#include "platform/ui/mvpanel.h"

#include "core/model_check.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/schranka.h"
#include "core/submodel.h"
#include "core/tglobal.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>

using namespace veltrix;
using designer::tgraph_entita;
using designer::tgraph_freetext;
using designer::tgraph_razitko;
using designer::tgraph_relace;

namespace {

// Guards the entity and relation editors. A true result means the user has already been warned, so
// the caller must return without opening a window or changing the model.
bool refusedWhileBusy(const designer::tgraphcontext2 &context)
{
    if (!context.busy)
        return false;
    core::ShowWarning("Im busy");
    return true;
}

} // namespace

// ---- editing ----

void tf_design::EditObject(designer::tgraph_base *object)
{
    // The branch is chosen by the object's dynamic type. The click handlers pass currentObject
    // unchecked: a null pointer fails each cast, so no editor opens and only the repaint at the
    // end runs.
    designer::tgraphcontext2 &context = Context();
    DesignHooks &hooks = designHooks();
    if (auto *box = dynamic_cast<tgraph_entita *>(object)) {
        if (refusedWhileBusy(context) || !hooks.editEntity)
            return;
        // The editor runs before the busy flag is raised; the flag covers only the recomputation
        // that follows. The hook gets the entity itself by reference, not a copy made here.
        const bool confirmed = hooks.editEntity(*this, box->entity);
        context.SetBusy(true);
        if (confirmed) {
            // The box title depends on the view: the physical view shows the table name, the other
            // the entity's name. It is set again here because the editor may have changed either
            // one.
            box->title = context.physicalView ? box->entity.EntTableName : box->entity.Name;
            m_project->MigrateKeys(&box->entity, true, true);
            m_project->RememberSourceValues();
            context.ComposeAllTexts();
            context.Recalc();
        }
        // Measuring is done after a cancelled edit too, still under the busy flag. The flag is
        // lowered before Commit, so the step is recorded with the recomputation finished.
        box->Measure();
        context.SetBusy(false);
        if (confirmed)
            Commit("Edit entity");
    } else if (auto *line = dynamic_cast<tgraph_relace *>(object)) {
        if (refusedWhileBusy(context) || !hooks.editRelation)
            return;
        const bool confirmed = hooks.editRelation(*this, line->relation);
        context.SetBusy(true);
        if (confirmed) {
            m_project->RebuildCaches();
            // Both ends are looked up after the editor has closed, so these are the relation's
            // OIDs as edited. The caches are rebuilt first, and the parent's keys migrate before
            // the child's.
            m_project->MigrateKeys(m_project->entities.ByOID(line->relation.OidEntParent), true, true);
            m_project->MigrateKeys(m_project->entities.ByOID(line->relation.OidEntChild), true, true);
            m_project->RememberSourceValues();
            context.ComposeAllTexts();
            context.Recalc();
            // Unlike an entity edit, a confirmed relation edit also marks the layout as dirty.
            context.layoutDirty = true;
        }
        context.SetBusy(false);
        if (confirmed)
            Commit("Edit relation");
    } else if (auto *text = dynamic_cast<tgraph_freetext *>(object)) {
        if (!hooks.editFreeText)
            return;
        const bool confirmed = hooks.editFreeText(*this, text->freeText);
        text->Measure();
        if (confirmed)
            Commit("Edit free text");
    } else if (dynamic_cast<tgraph_razitko *>(object)) {
        // This object has no editor of its own here; it opens the model's properties. On cancel
        // nothing is recalculated, only the panel is repainted.
        if (!hooks.editModelProperties)
            return;
        if (hooks.editModelProperties(*this)) {
            context.Recalc();
            Commit("Model properties");
        }
    }
    Mvpanel1->update();
}

void tf_design::EditModelProperties()
{
    if (!designHooks().editModelProperties)
        return;
    const bool confirmed = designHooks().editModelProperties(*this);
    // Recalculation and repaint happen whatever the answer was; only the commit depends on it.
    Context().Recalc();
    Mvpanel1->update();
    if (confirmed)
        Commit("Model properties");
}

void tf_design::Editentita1Click()
{
    EditObject(Context().currentObject);
}
void tf_design::Edit2Click()
{
    EditObject(Context().currentObject);
}
void tf_design::Edit3Click()
{
    EditObject(Context().currentObject);
}
void tf_design::Edit1Click()
{
    EditObject(Context().currentObject);
}
void tf_design::Vlastnostimodelu1Click()
{
    EditModelProperties();
}
void tf_design::Options1Click()
{
    EditModelProperties();
}

// ---- selection ----

int tf_design::SelectedCount() const
{
    return Context().selection.SelectedCount();
}
bool tf_design::HasSelection() const
{
    return Context().selection.HasSelection();
}

void tf_design::SelectAll()
{
    m_surface->view.SelectAll();
    Mvpanel1->update();
    Notify();
}

void tf_design::DeleteSelection()
{
    // The view reports whether anything was deleted, so a delete that did nothing is not
    // committed. The repaint and Notify follow in both cases.
    if (m_surface->view.DeleteSelection())
        Commit("Delete");
    Mvpanel1->update();
    Notify();
}

void tf_design::Deleteentita1Click()
{
    DeleteSelection();
}
void tf_design::Selectall1Click()
{
    SelectAll();
}
void tf_design::Redraw1Click()
{
    Rebuild();
}

// Maps a number to a side: 1 top, 2 left, 3 right, 4 bottom. Any other value is ignored without a
// message.
void tf_design::Align(int which)
{
    switch (which) {
    case 1:
        AlignTop();
        break;
    case 2:
        AlignLeft();
        break;
    case 3:
        AlignRight();
        break;
    case 4:
        AlignBottom();
        break;
    default:
        break;
    }
}

// Shared path of the four alignments and the grid snap. The caller passes the tlistselected method
// to run and the name to commit, so AlignLeft, for example, runs tlistselected::AlignLeft and
// commits "Align left". With an empty selection nothing runs and nothing is committed.
void tf_design::AlignSelection(void (designer::tlistselected::*align)(), const char *name)
{
    designer::tlistselected &selection = Context().selection;
    if (selection.items.empty())
        return;
    (selection.*align)();
    Context().layoutDirty = true;
    Mvpanel1->update();
    Commit(name);
}

void tf_design::AlignLeft()
{
    AlignSelection(&designer::tlistselected::AlignLeft, "Align left");
}
void tf_design::AlignRight()
{
    AlignSelection(&designer::tlistselected::AlignRight, "Align right");
}
void tf_design::AlignTop()
{
    AlignSelection(&designer::tlistselected::AlignTop, "Align top");
}
void tf_design::AlignBottom()
{
    AlignSelection(&designer::tlistselected::AlignBottom, "Align bottom");
}
void tf_design::Left1Click()
{
    AlignLeft();
}
void tf_design::Right1Click()
{
    AlignRight();
}
void tf_design::Up1Click()
{
    AlignTop();
}
void tf_design::Down1Click()
{
    AlignBottom();
}
void tf_design::Zarovnatdomky1Click()
{
    AlignSelection(&designer::tlistselected::SnapSelection, "Snap to grid");
}

void tf_design::Addselfrelation1Click()
{
    auto *box = dynamic_cast<tgraph_entita *>(Context().currentObject);
    if (!box)
        return;
    // The same box is passed as both ends, which makes the relation point back to its own entity.
    // With no current object, or one that is not an entity box, the method has already returned.
    Context().CreateRelation(*box, *box);
    Context().layoutDirty = true;
    Mvpanel1->update();
}

void tf_design::sb_align4Click()
{
    // In spite of the method's name, this tests the model for a cycle of identifying relations and
    // moves nothing. A model without a cycle gives no message.
    if (m_project->HasIdentifyingCycle())
        core::ShowError("The model has a cycle of identifying relations.");
}

// ---- colours and font ----

void tf_design::Barva1Click()
{
    ColorDialog1->setCurrentColor(ToQColor(BackgroundColour()));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    SetBackgroundColour(FromQColor(ColorDialog1->selectedColor()));
    // The history is amended, not given a commit, so the background change gets no named step of
    // its own. Font2Click treats the display font the same way.
    m_undo->Amend(*m_project);
}

void tf_design::SetEntityColour(tgraph_entita &box, platform::Colour colour)
{
    // A box shown through a submodel item keeps its colour on that item, and the entity's own
    // colour stays as it was. Without an item the colour belongs to the entity.
    if (box.submodelItem) {
        box.submodelItem->Colour = colour;
    } else {
        // RecolourMember is given both the old and the new colour, so it must run before
        // entity.Colour is overwritten. In the other order both arguments would be equal.
        m_project->RecolourMember(box.entity.OID, box.entity.Colour, colour);
        box.entity.Colour = colour;
    }
}

void tf_design::Barva2Click()
{
    auto *box = dynamic_cast<tgraph_entita *>(Context().currentObject);
    if (!box)
        return;
    // The dialog starts from the colour that SetEntityColour would replace: the submodel item's if
    // there is one, otherwise the entity's.
    ColorDialog1->setCurrentColor(
        ToQColor(box->submodelItem ? box->submodelItem->Colour : box->entity.Colour));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    SetEntityColour(*box, FromQColor(ColorDialog1->selectedColor()));
    Context().SetModified(true);
    Mvpanel1->update();
    Commit("Colour");
}

void tf_design::Barva3Click()
{
    // Several boxes can be selected, each with its own colour, so the dialog starts from white
    // instead of from one of them.
    ColorDialog1->setCurrentColor(Qt::white);
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    const platform::Colour colour = FromQColor(ColorDialog1->selectedColor());
    // Selected objects that are not entity boxes are skipped. The whole selection is recoloured
    // under a single commit.
    for (designer::tgraph_base *object : Context().selection.items)
        if (auto *box = dynamic_cast<tgraph_entita *>(object))
            SetEntityColour(*box, colour);
    Context().SetModified(true);
    Mvpanel1->update();
    Commit("Colour");
}

void tf_design::Font2Click()
{
    FontDialog1->setCurrentFont(DisplayFont());
    if (FontDialog1->exec() != QDialog::Accepted)
        return;
    SetDisplayFont(FontDialog1->selectedFont());
    m_undo->Amend(*m_project);
}

void tf_design::FontDialog1Apply()
{
    // Shows the font while the dialog is still open. currentFont is read because selectedFont is
    // only filled in when the dialog is accepted.
    if (FontDialog1->isVisible())
        SetDisplayFont(FontDialog1->currentFont());
}

void tf_design::CheckBox1Click()
{
    // The state is read from the check box that sent the signal. Called directly, with no sender,
    // the method does nothing.
    if (auto *box = qobject_cast<QCheckBox *>(sender())) {
        Context().SetShadow(box->isChecked());
        Mvpanel1->update();
    }
}

// ---- clipboard and gallery ----

bool tf_design::ClipboardHasContent()
{
    return !core::Global().schranka.IsEmpty();
}

void tf_design::CopySelection()
{
    // Notify follows because copying can change what ClipboardHasContent answers.
    m_surface->view.CopySelection(core::Global().schranka);
    Notify();
}

void tf_design::CutSelection()
{
    // With nothing selected the method returns before the copy, so the clipboard keeps what it
    // held.
    if (!HasSelection())
        return;
    CopySelection();
    DeleteSelection();
}

void tf_design::PasteClipboard()
{
    if (!ClipboardHasContent())
        return;
    PasteContent(core::Global().schranka, true);
}

// Common end of both ways to paste: PasteClipboard passes true for fromClipboard, the gallery hook
// passes false. Either way the result is one "Paste" commit.
void tf_design::PasteContent(core::TSchranka &content, bool fromClipboard)
{
    m_surface->view.PasteContent(content, fromClipboard);
    Mvpanel1->update();
    Commit("Paste");
}

void tf_design::Kopirovat1Click()
{
    CopySelection();
}
void tf_design::Vyjmout1Click()
{
    CutSelection();
}
void tf_design::Vloit1Click()
{
    PasteClipboard();
}

void tf_design::Galerie1Click()
{
    if (designHooks().galleryPaste)
        designHooks().galleryPaste(*this);
}

void tf_design::Pidatdogalerie1Click()
{
    if (designHooks().galleryAdd)
        designHooks().galleryAdd(*this);
}

// ---- submodels ----

void tf_design::Submodely1Click()
{
    // The method goes on only if the hook is set and returns true, which the default hook does
    // when its window is accepted.
    if (!designHooks().submodels || !designHooks().submodels(*this))
        return;
    Context().layoutDirty = true;
    // The submodel on view may have been deleted in the window. The one with OID 0 then takes its
    // place, and if that is not found either, currentSubmodel is still set to 0.
    core::TSubmodel *shown = m_project->CurrentSubmodel();
    if (!shown)
        shown = m_project->submodels.ByOID(0);
    // The submodel shown may be a new object now: rebuild from the model in any case.
    m_project->currentSubmodel = shown ? shown->OID : 0;
    BuildDiagram();
    Rebuild();
    Commit("Submodels");
}

void tf_design::Vlastnostisubmodelu1Click()
{
    core::TSubmodel *shown = Submodel();
    // The empty list means that no entities are proposed as members; the submodel is edited with
    // the items it has.
    if (!shown || !designHooks().submodelProperties || !designHooks().submodelProperties(*this, *shown, {}))
        return;
    Context().layoutDirty = true;
    BuildDiagram();
    Rebuild();
    Commit("Submodel properties");
}

void tf_design::NewSubmodel(const std::vector<core::TEntita *> &members)
{
    if (!designHooks().submodelProperties)
        return;
    // The new submodel is owned by this method until the editor is accepted. On cancel it is
    // destroyed on return and the project's list of submodels is unchanged.
    std::unique_ptr<core::TSubmodel> made = m_project->NewSubmodel();
    if (!designHooks().submodelProperties(*this, *made, members))
        return;
    // Ownership passes to the list here, so from now on only the returned pointer may be used;
    // made is empty.
    core::TSubmodel *added = m_project->submodels.Add(std::move(made));
    Context().layoutDirty = true;
    ShowSubmodel(added);
    Commit("New submodel");
}

void tf_design::Novsubmodel1Click()
{
    NewSubmodel({});
}

void tf_design::Novysubmodel1Click()
{
    // Differs from Novsubmodel1Click in proposing the selected entities as the first members. If
    // no entity box is selected the list is empty and both commands do the same.
    std::vector<core::TEntita *> members;
    for (designer::tgraph_base *object : Context().selection.items)
        if (auto *box = dynamic_cast<tgraph_entita *>(object))
            members.push_back(&box->entity);
    NewSubmodel(members);
}

// ---- model-level windows ----

void tf_design::RunWindow(const std::function<void(tf_design &)> &window, const char *changeName)
{
    // Runs a window that may change the model. An unset hook does nothing, and a null changeName,
    // as ShowReports passes, marks a window after which the diagram is neither rebuilt nor
    // committed.
    if (!window)
        return;
    window(*this);
    if (!changeName)
        return;
    // The window may have changed the model in any way: the diagram is built again.
    BuildDiagram();
    Rebuild();
    if (m_project->changed)
        Commit(changeName);
}

void tf_design::Modelexplorer1Click()
{
    RunWindow(designHooks().modelExplorer, "Model explorer");
}
void tf_design::Runvsuvky1Click()
{
    RunWindow(designHooks().beforeAfterScripts, "Scripts");
}
void tf_design::Generovnscriptu1Click()
{
    RunWindow(designHooks().generation, "Generation choices");
}
void tf_design::Domny1Click()
{
    RunWindow(designHooks().dictionary, "Domains");
}
void tf_design::ShowReports()
{
    RunWindow(designHooks().reports, nullptr);
}

void tf_design::Prevodnajinouplatformu1Click()
{
    if (!designHooks().conversion)
        return;
    // Conversion does not go through RunWindow: the view settings are loaded again in place of
    // that method's BuildDiagram and Rebuild.
    designHooks().conversion(*this);
    LoadViewSettings();
    if (m_project->changed)
        Commit("Conversion");
}

void tf_design::ModelCheck()
{
    // The check runs even when no hook is set to show its lines; the hook is then handed the
    // project's error list.
    core::CheckModel(*m_project);
    if (designHooks().showCheckLines)
        designHooks().showCheckLines(*this, m_project->errors);
}

void tf_design::Kontrolamodelu1Click()
{
    ModelCheck();
}

void tf_design::Print(bool direct)
{
    if (designHooks().print)
        designHooks().print(*this, direct);
    Mvpanel1->update();
}

// ---- undo ----

bool tf_design::CanUndo() const
{
    return m_undo->CanUndo();
}
bool tf_design::CanRedo() const
{
    return m_undo->CanRedo();
}
QString tf_design::UndoName() const
{
    return QString::fromStdString(m_undo->UndoName());
}
QString tf_design::RedoName() const
{
    return QString::fromStdString(m_undo->RedoName());
}

void tf_design::Undo()
{
    // These tests must come before the surface is dropped. An early return after that point would
    // leave the window without a diagram, since only AfterHistoryMove attaches a new one.
    if (Context().busy || !m_undo->CanUndo())
        return;
    // The diagram's objects point into the lists the history is about to change.
    m_surface.reset();
    // The history either changes the project in place or hands back a whole new one;
    // AfterHistoryMove takes both results.
    AfterHistoryMove(m_undo->Undo(*m_project).replacement);
}

void tf_design::Redo()
{
    if (Context().busy || !m_undo->CanRedo())
        return;
    // As in Undo, the diagram goes first, before the history touches the lists it points into.
    m_surface.reset();
    AfterHistoryMove(m_undo->Redo(*m_project).replacement);
}

void tf_design::AfterHistoryMove(std::unique_ptr<core::tprojekt> replacement)
{
    // A null replacement means the project was changed in place, and the swap is skipped.
    // Otherwise the old project gives up its file lock and its design pointer before the
    // assignment destroys it, and the new one takes over both.
    if (replacement) {
        const bool locked = m_project->FileLocked();
        m_project->SetFileLock(false);
        m_project->design = nullptr;
        m_project = std::move(replacement);
        m_project->design = m_proxy.get();
        if (locked)
            m_project->SetFileLock(true);
    }
    // The surface is attached only after the swap, so the diagram is built on the project that
    // stays.
    AttachSurface();
    // The restored model brings its own view settings; one build applies them all.
    m_surface->view.BuildDiagram();
    AfterBuild();
    // The flag follows the position in the history and is set after the build. For example, save,
    // move a box, undo: the history is back at the saved state, changed becomes false, and
    // FormCloseQuery closes without asking.
    m_project->changed = !m_undo->AtSavedState();
    UpdateUndoItems();
    Notify();
}

std::size_t tf_design::UndoBytes() const
{
    return m_undo->Bytes();
}

void tf_design::Undo1Click()
{
    Undo();
}
void tf_design::Redo1Click()
{
    Redo();
}
