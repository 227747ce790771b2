#pragma once

#include "platform/ui/predek.h"

#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class QStatusBar;
class TImpGrid;

namespace veltrix::core {
class TDict_item;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// The model's dictionary of domains, edited on a working list that replaces the dictionary
// only on OK.
class Tf_dict : public TForm_predek
{
    Q_OBJECT
public:
    Tf_dict(QWidget *owner, core::tprojekt &project);
    ~Tf_dict() override;

    TImpGrid *grid;
    QPushButton *b_add;
    QPushButton *b_edit;
    QPushButton *b_delete;
    QPushButton *b_ok;
    QPushButton *B_cancel;
    QPushButton *b_help;
    QStatusBar *StatusBar1;
    QFrame *Panel1;
    QFrame *Panel2;

    // The working item shown in a grid row (0 for the first data row), none past the last.
    core::TDict_item *ItemAt(int row) const;

public slots:
    void reject() override;
    void FormCreate();
    void b_addClick();
    void b_editClick();
    void gridDblClick();
    void b_deleteClick();
    void b_okClick();
    void B_cancelClick();
    bool FormClose();

private:
    void ShowItems();
    // Runs the item editor; true on OK.
    bool EditItem(core::TDict_item &item);

    core::tprojekt &m_project;
    std::vector<std::unique_ptr<core::TDict_item>> m_items;
    bool m_ok = false;
    bool m_changed = false;
    bool m_closing = false;
};

// Opens the dictionary window on a project, modal.
void ShowDictionary(core::tprojekt &project, QWidget *owner = nullptr);

} // namespace veltrix::catalogs
