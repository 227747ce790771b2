#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QMainWindow;

// Keeps a window's placement and the list of recently opened models in the settings file, each
// in a section of its own, so that the settings keys stay as they are.
class TFormStorage : public QObject
{
    Q_OBJECT
public:
    TFormStorage(QString settingsFile, QObject *parent = nullptr);

    void RestorePlacement(QMainWindow &window) const;
    void SavePlacement(const QMainWindow &window) const;

    static constexpr int kRecentCount = 8;
    QStringList RecentFiles() const;
    // Puts the file first in the list (once), keeping at most kRecentCount files.
    void AddRecentFile(const QString &file);
    void RemoveRecentFile(const QString &file);

private:
    void WriteRecentFiles(const QStringList &files) const;

    QString m_settingsFile;
};
