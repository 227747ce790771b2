#include "shell/recent_files.h"

#include "core/inifile.h"
#include "platform/local_text.h"

#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace {

constexpr const char *kSection = "Recent files";

// The settings file as it is now; one that cannot be read gives no list.
std::optional<veltrix::core::IniFile> Load(const QString &file)
{
    try {
        return veltrix::core::IniFile::Load(veltrix::platform::ToLocal(file));
    } catch (const veltrix::core::IniError &) {
        return std::nullopt;
    }
}

} // namespace

RecentFiles::RecentFiles(QString settingsFile) : m_settingsFile(std::move(settingsFile))
{
}

QStringList RecentFiles::Files() const
{
    QStringList files;
    const auto ini = Load(m_settingsFile);
    if (!ini)
        return files;
    for (int i = 1; i <= kCount; ++i) {
        const std::string file = ini->ReadString(kSection, "File" + std::to_string(i), "");
        if (!file.empty())
            files.append(veltrix::platform::FromLocal(file));
    }
    return files;
}

void RecentFiles::Add(const QString &file)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kCount)
        files.removeLast();
    Write(files);
}

void RecentFiles::Remove(const QString &file)
{
    QStringList files = Files();
    if (files.removeAll(file) > 0)
        Write(files);
}

void RecentFiles::Write(const QStringList &files) const
{
    auto ini = Load(m_settingsFile);
    if (!ini)
        return;
    for (int i = 1; i <= kCount; ++i)
        ini->WriteString(kSection, "File" + std::to_string(i),
                         i <= files.size() ? veltrix::platform::ToLocal(files[i - 1]) : std::string());
    try {
        ini->Save();
    } catch (const veltrix::core::IniError &) {
        // The list is a convenience: when the settings file cannot be written it is not kept,
        // and the settings window names the file when the user saves settings.
    }
}
