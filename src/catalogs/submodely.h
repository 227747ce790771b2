#pragma once

#include "catalogs/submodely_edit.h"
#include "platform/ui/predek.h"

#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class TImpGrid;

namespace veltrix::core {
class TEntita;
class TSubmodel;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// The model's submodels, edited on copies of the submodels and of all their items; the model
// takes both lists back only on OK.
class Tf_submodely : public TForm_predek
{
    Q_OBJECT
public:
    Tf_submodely(QWidget *owner, core::tprojekt &project);
    ~Tf_submodely() override;

    TImpGrid *grid;
    QPushButton *b_add;
    QPushButton *b_edit;
    QPushButton *b_delete;
    QPushButton *b_ok;
    QPushButton *b_cancel;
    QPushButton *b_help;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4;

    // The working submodel of a grid row (0 for the first), none past the last.
    core::TSubmodel *SubmodelAt(int row) const;

public slots:
    void FormCreate();
    void b_addClick();
    void b_editClick();
    void gridDblClick();
    void b_deleteClick();
    void b_okClick();
    void b_cancelClick();
    bool FormClose();
    void reject() override;

private:
    void ShowSubmodels();

    core::tprojekt &m_project;
    std::vector<std::unique_ptr<core::TSubmodel>> m_submodels;
    SubmodelItems m_items;
    bool m_ok = false;
    bool m_changed = false;
    bool m_closing = false;
};

// Opens the submodel list on a project, modal; true when the user confirmed it.
bool ShowSubmodels(core::tprojekt &project, QWidget *owner = nullptr);
// One submodel's properties, edited on copies of the model's items, which the model takes back on
// OK. Given entities become exactly the checked members (a submodel made of a selection).
bool EditSubmodel(core::tprojekt &project, core::TSubmodel &submodel,
                  const std::vector<core::TEntita *> &members, QWidget *owner = nullptr);

} // namespace veltrix::catalogs
