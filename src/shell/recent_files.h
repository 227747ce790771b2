#pragma once

#include <QString>
#include <QStringList>

// The models opened last, newest first, kept in a section of their own in the settings file so
// that the settings keys stay as they are.
class RecentFiles
{
public:
    explicit RecentFiles(QString settingsFile);

    static constexpr int kCount = 8;
    QStringList Files() const;
    // Puts the file first in the list (once), keeping at most kCount files.
    void Add(const QString &file);
    void Remove(const QString &file);

private:
    void Write(const QStringList &files) const;

    QString m_settingsFile;
};
