/*
 * Watches a window through an event filter and carries its placement to and from the settings
 * file. The first Show reads it, unless RestorePlacement was called before, and each Hide writes
 * it. An IniError ends either direction without reaching the caller; only a failed save is shown
 * to the user.
 */
#include "platform/ui/form_storage.h"

#include "core/inifile.h"
#include "core/reporting.h"
#include "core/tglobal.h"

#include <QEvent>
#include <QWidget>

namespace veltrix::platform {

namespace {

std::string Section(const QWidget &form)
{
    return form.objectName().toStdString();
}

} // namespace

FormStorage::FormStorage(QWidget *form) : QObject(form), m_form(form)
{
    // The window is also the parent, so this object is deleted along with it.
    form->installEventFilter(this);
}

void FormStorage::RestorePlacement()
{
    // Set before the early returns, so a restore that found nothing is not tried again on a later
    // show.
    m_restored = true;
    const std::string &file = core::Global().settingsFile;
    if (file.empty() || m_form->objectName().isEmpty())
        return;
    try {
        const core::IniFile ini = core::IniFile::Load(file);
        const std::string section = Section(*m_form);
        const int width = ini.ReadInteger(section, "Width", 0);
        const int height = ini.ReadInteger(section, "Height", 0);
        // A missing entry reads as 0 and ends here, leaving the window untouched; Left and Top
        // fall back to the current position.
        if (width <= 0 || height <= 0)
            return;
        m_form->setGeometry(ini.ReadInteger(section, "Left", m_form->x()),
                            ini.ReadInteger(section, "Top", m_form->y()), width, height);
        // Maximised after the geometry is set, so that leaving that state returns to the stored
        // size.
        if (ini.ReadInteger(section, "State", 0) == 2)
            m_form->setWindowState(m_form->windowState() | Qt::WindowMaximized);
    } catch (const core::IniError &) {
        // A settings file that cannot be read leaves the window where the platform puts it.
    }
}

void FormStorage::SavePlacement() const
{
    const std::string &file = core::Global().settingsFile;
    if (file.empty() || m_form->objectName().isEmpty())
        return;
    try {
        core::IniFile ini = core::IniFile::Load(file);
        const std::string section = Section(*m_form);
        // For a maximised window this is the size it goes back to, not the size of the screen.
        const QRect normal =
            m_form->normalGeometry().isValid() ? m_form->normalGeometry() : m_form->geometry();
        ini.WriteString(section, "Left", std::to_string(normal.x()));
        ini.WriteString(section, "Top", std::to_string(normal.y()));
        ini.WriteString(section, "Width", std::to_string(normal.width()));
        ini.WriteString(section, "Height", std::to_string(normal.height()));
        ini.WriteString(section, "State", m_form->isMaximized() ? "2" : "0");
        ini.Save();
    } catch (const core::IniError &error) {
        core::ShowError(error.what());
    }
}

bool FormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        if (event->type() == QEvent::Show && !m_restored)
            RestorePlacement();
        else if (event->type() == QEvent::Hide)
            SavePlacement();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace veltrix::platform
