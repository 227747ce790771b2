#pragma once

#include <QObject>
#include <QString>

class QFileDialog;

// Lets the user pick a folder of the file system, owned by the active window.
class TBrowseFolderDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString path MEMBER path)
public:
    explicit TBrowseFolderDialog(QObject *parent = nullptr);

    QString title;
    QString path;

    // True with path set to the chosen folder; false when the user cancels.
    bool Execute();

signals:
    // Emitted with the dialog before it is shown (tests answer it from here).
    void aboutToShow(QFileDialog *dialog);
};
