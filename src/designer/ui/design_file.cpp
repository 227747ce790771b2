// Opening design windows, saving their models and closing them.
#include "designer/ui/design.h"

#include "designer/ui/design_hooks.h"
#include "designer/ui/design_surface.h"
#include "designer/undo_history.h"
#include "platform/ui/mvpanel.h"

#include "core/model_file.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>

using namespace veltrix;

namespace {

// True for an empty string and for one of only spaces, tabs and line ends, such as " \t". Both
// count as a model with no file name yet.
bool blank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

// Takes over the project. A null project gives null silently; an exception while the window is
// built is shown to the user and also gives null, so callers must test the result.
tf_design *tf_design::OpenProjectWindow(QWidget *owner, std::unique_ptr<core::tprojekt> project)
{
    if (!project)
        return nullptr;
    try {
        auto *window = new tf_design(std::move(project), owner);
        window->Mvpanel1->show();
        return window;
    } catch (const std::exception &error) {
        core::ShowError(std::string("The design window cannot be opened: ") + error.what());
        return nullptr;
    }
}

tf_design *tf_design::OpenProjectFile(QWidget *owner, const QString &fileName)
{
    auto project = std::make_unique<core::tprojekt>();
    if (!core::LoadFromFile(*project, fileName.toStdString()))
        return nullptr;
    // The name is set before the window is created, so the window's constructor already finds it
    // in the project.
    project->fileName = fileName.toStdString();
    return OpenProjectWindow(owner, std::move(project));
}

tf_design *tf_design::NewProjectWindow(QWidget *owner, std::uint16_t typeSetId)
{
    // Zero means that no type set was chosen yet, and the hook is asked. If it is still zero
    // afterwards, no window is opened.
    if (typeSetId == 0 && designHooks().chooseTypeSet)
        typeSetId = designHooks().chooseTypeSet(owner);
    if (typeSetId == 0)
        return nullptr;
    auto project = std::make_unique<core::tprojekt>();
    try {
        project->InitNewModel(typeSetId);
    } catch (const std::exception &error) {
        core::ShowError(error.what());
        return nullptr;
    }
    tf_design *window = OpenProjectWindow(owner, std::move(project));
    if (!window)
        return nullptr;
    window->SetBackgroundColour(core::Global().defaultcolor);
    window->SetDisplayFont(QFont("Arial", 8));
    window->LoadViewSettings();
    // The defaults above are applied through the window, so the flag is cleared after them. The
    // history is reset last and starts from the finished new model.
    window->m_project->changed = false;
    window->m_undo->Reset(*window->m_project);
    return window;
}

bool tf_design::SaveProject()
{
    if (blank(m_project->fileName))
        return SaveProjectAs();
    try {
        core::SaveToFile(*m_project, m_project->fileName);
    } catch (const std::exception &error) {
        core::ShowError(error.what());
        return false;
    }
    // Reached only when SaveToFile did not throw, so a failed save leaves the model marked as
    // changed. MarkSaved is what AtSavedState later refers to after undo and redo.
    m_project->changed = false;
    m_undo->MarkSaved();
    m_undo->Amend(*m_project);
    Notify();
    return true;
}

bool tf_design::SaveProjectAs()
{
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return false;
    // Kept so that a failed save puts the old name back; otherwise the next plain save would go to
    // the file that could not be written.
    const std::string previous = m_project->fileName;
    m_project->fileName = SaveDialog1->selectedFiles().constFirst().toStdString();
    try {
        core::SaveToFile(*m_project, m_project->fileName);
    } catch (const std::exception &error) {
        m_project->fileName = previous;
        core::ShowError(error.what());
        return false;
    }
    setWindowTitle(QString::fromStdString(m_project->fileName));
    m_project->changed = false;
    m_undo->MarkSaved();
    m_undo->Amend(*m_project);
    Notify();
    return true;
}

void tf_design::ForceClose()
{
    m_forcedClose = true;
    close();
}

void tf_design::SpeedButton10Click()
{
    close();
}

bool tf_design::FormCloseQuery()
{
    // ForceClose sets this flag to skip both questions, even with unsaved changes.
    if (m_forcedClose)
        return true;
    if (Context().busy)
        return core::reporter().Ask(core::MessageKind::Warning,
                                    "The model is being changed.\nClose the window anyway?",
                                    core::Buttons::YesNo) == core::Answer::Yes;
    if (!m_project->changed)
        return true;
    const std::string name = blank(m_project->fileName) ? std::string("the new model") : m_project->fileName;
    switch (core::reporter().Ask(core::MessageKind::Information, "Save the changes of " + name + "?",
                                 core::Buttons::YesNoCancel)) {
    case core::Answer::Yes:
        // The window closes only if the save succeeds. A failed save or a cancelled file dialog
        // returns false and keeps it open.
        return SaveProject();
    case core::Answer::No:
        return true;
    default:
        return false;
    }
}

void tf_design::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The panel is hidden only once the close is certain; a refused close leaves it on view.
    Mvpanel1->hide();
    event->accept();
}

void tf_design::keyPressEvent(QKeyEvent *event)
{
    // Escape is accepted here and does not reach the base class; other keys do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TForm_predek::keyPressEvent(event);
}

void tf_design::changeEvent(QEvent *event)
{
    TForm_predek::changeEvent(event);
    // This event comes on both gaining and losing activation; only gaining it calls Notify.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Notify();
}
