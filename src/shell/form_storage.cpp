/*
 * Stores a main window's geometry and the list of recently opened files as keys of the settings
 * file. The object holds just the file's name: each operation loads the file anew, and the writing
 * ones change that loaded copy and save it, so a write starts from what the file held a moment
 * before. When loading fails, the readers leave the window alone or give an empty list, and the
 * writers return before saving.
 */
#include "shell/form_storage.h"

#include "core/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>

#include <utility>

namespace {

constexpr const char *kPlacementSection = "Placement";
constexpr const char *kRecentSection = "Recent files";

// Goes through the file system's own byte encoding, which RecentFiles and WriteRecentFiles also
// use for the names they store.
std::filesystem::path PathOf(const QString &file)
{
    return QFile::encodeName(file).toStdString();
}

// The settings file as it is now; one that cannot be read gives nothing to restore.
std::optional<veltrix::core::IniFile> Load(const QString &file)
{
    try {
        return veltrix::core::IniFile::Load(PathOf(file));
    } catch (const veltrix::core::IniError &) {
        // Only IniError turns into an empty result; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

// Placement and recent files are a convenience: when the settings file cannot be written they
// are simply not kept, and the settings window reports the file when the user saves settings.
void SaveQuietly(const veltrix::core::IniFile &ini)
{
    try {
        ini.Save();
    } catch (const veltrix::core::IniError &) {
    }
}

} // namespace

TFormStorage::TFormStorage(QString settingsFile, QObject *parent)
    : QObject(parent), m_settingsFile(std::move(settingsFile))
{
    setObjectName("FormStorage1");
}

void TFormStorage::RestorePlacement(QMainWindow &window) const
{
    const auto ini = Load(m_settingsFile);
    // Width stands for the whole section: without it no placement counts as saved, and size and
    // state stay as they are.
    if (!ini || !ini->Value(kPlacementSection, "Width"))
        return;
    const int left = ini->ReadInteger(kPlacementSection, "Left", 0);
    const int top = ini->ReadInteger(kPlacementSection, "Top", 0);
    const int width = ini->ReadInteger(kPlacementSection, "Width", 0);
    // A missing Height reads as 0 and fails the minimum of 150 below, so the geometry is then left
    // alone. A missing Left or Top reads as 0, which is a valid position.
    const int height = ini->ReadInteger(kPlacementSection, "Height", 0);
    // Values from a damaged or hand-edited file must not make the window vanish.
    if (width >= 200 && height >= 150 && width <= 20000 && height <= 20000 && left > -20000 && top > -20000 &&
        left < 20000 && top < 20000)
        window.setGeometry(left, top, width, height);
    // Comes after setGeometry, so that the restored rectangle is the one to return to from
    // maximized. It applies even when the rectangle was rejected, and the OR keeps the window's
    // other state flags.
    if (ini->ReadBool(kPlacementSection, "Maximized", false))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void TFormStorage::SavePlacement(const QMainWindow &window) const
{
    auto ini = Load(m_settingsFile);
    // A file that could not be read is not replaced by one holding only the placement.
    if (!ini)
        return;
    // While maximized, geometry() is the enlarged rectangle; normalGeometry() is the one to go
    // back to.
    const QRect placement = window.isMaximized() ? window.normalGeometry() : window.geometry();
    ini->WriteString(kPlacementSection, "Left", std::to_string(placement.left()));
    ini->WriteString(kPlacementSection, "Top", std::to_string(placement.top()));
    ini->WriteString(kPlacementSection, "Width", std::to_string(placement.width()));
    ini->WriteString(kPlacementSection, "Height", std::to_string(placement.height()));
    ini->WriteString(kPlacementSection, "Maximized", window.isMaximized() ? "1" : "0");
    SaveQuietly(*ini);
}

QStringList TFormStorage::RecentFiles() const
{
    QStringList files;
    const auto ini = Load(m_settingsFile);
    if (!ini)
        return files;
    // The keys are File1 to File8, the most recent first. Empty ones are skipped, so gaps close up
    // in the result.
    for (int i = 1; i <= kRecentCount; ++i) {
        const std::string file = ini->ReadString(kRecentSection, "File" + std::to_string(i), "");
        if (!file.empty())
            files.append(QFile::decodeName(QByteArray::fromStdString(file)));
    }
    return files;
}

void TFormStorage::AddRecentFile(const QString &file)
{
    // Made absolute so that one file reached by a relative and by a full path counts as the same
    // entry. Reopening the fifth of eight files moves it to the front and keeps eight; a new file
    // pushes out the last.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentCount)
        files.removeLast();
    WriteRecentFiles(files);
}

void TFormStorage::RemoveRecentFile(const QString &file)
{
    // Compares the text as given, without making it absolute, so pass the name as RecentFiles
    // returned it. With no match nothing is written.
    QStringList files = RecentFiles();
    if (files.removeAll(file) > 0)
        WriteRecentFiles(files);
}

void TFormStorage::WriteRecentFiles(const QStringList &files) const
{
    auto ini = Load(m_settingsFile);
    if (!ini)
        return;
    // All eight keys are written, not just those in use: with three files, File4 to File8 become
    // empty, so no entry of a longer, earlier list comes back.
    for (int i = 1; i <= kRecentCount; ++i)
        ini->WriteString(kRecentSection, "File" + std::to_string(i),
                         i <= files.size() ? QFile::encodeName(files[i - 1]).toStdString() : std::string());
    SaveQuietly(*ini);
}
