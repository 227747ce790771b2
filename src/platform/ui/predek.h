#pragma once

#include <QDialog>

// The common ancestor of the program's forms; it adds nothing of its own, so that every
// window can be found and treated as one of ours.
class TForm_predek : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_predek(QWidget *parent = nullptr);
};
