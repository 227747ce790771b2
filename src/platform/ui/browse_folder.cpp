/*
 * Runs a modal folder picker that starts at path and stores the choice there; cancelling leaves
 * path as it was.
 */
#include "platform/ui/browse_folder.h"

#include <QApplication>
#include <QFileDialog>

TBrowseFolderDialog::TBrowseFolderDialog(QObject *parent) : QObject(parent)
{
}

bool TBrowseFolderDialog::Execute()
{
    QFileDialog dialog(QApplication::activeWindow(), title, path);
    dialog.setObjectName("BrowseFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Must come before exec, which blocks until the dialog closes.
    emit aboutToShow(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}
