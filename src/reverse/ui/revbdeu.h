#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The reader of Paradox table files: one directory per line of the memo, every "*.db" file in
// them becomes an entity.
class TfRevBde : public TForm_predek
{
    Q_OBJECT
public:
    explicit TfRevBde(QWidget *parent = nullptr);

    // Receives the project a run built (the main window shows it in a new design window).
    std::function<void(std::unique_ptr<veltrix::core::tprojekt>)> OnShowProject;

public slots:
    void b_startClick();

private:
    QPlainTextEdit *Memo1;
    QCheckBox *ch_indexy;
    QCheckBox *ch_cestydostorage;
    QCheckBox *ch_uzavrit;
    QPushButton *b_start;
};
