/*
 * A plain dialog that only hands its parent to QDialog.
 */
#include "platform/ui/predek.h"

TForm_predek::TForm_predek(QWidget *parent) : QDialog(parent)
{
}
