#pragma once

#include "core/submodel.h"
#include "platform/ui/predek.h"

#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace veltrix::core {
class TEntita;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

using SubmodelItems = std::vector<std::unique_ptr<core::Tsubmod_item>>;

// Edits one submodel's name, members and view settings on copies; on OK the submodel takes the
// copy and the caller's item list takes this submodel's working items.
class Tf_submodely_edit : public TForm_predek
{
    Q_OBJECT
public:
    Tf_submodely_edit(QWidget *owner, core::tprojekt &project, SubmodelItems &items,
                      core::TSubmodel &submodel);
    // The members become exactly the given entities (a submodel made of a selection).
    Tf_submodely_edit(QWidget *owner, core::tprojekt &project, SubmodelItems &items,
                      core::TSubmodel &submodel, const std::vector<const core::TEntita *> &members);
    ~Tf_submodely_edit() override;

    QLineEdit *e_nazev;
    QListWidget *cmb1;
    QCheckBox *ch_grid_show;
    QCheckBox *ch_grid_align;
    QSpinBox *e_grid_roztec_x;
    QSpinBox *e_grid_roztec_y;
    QSpinBox *e_aligngridstepx;
    QSpinBox *e_alignGridStepY;
    QCheckBox *ch_streightlines;
    QCheckBox *ch_shadowed;
    QCheckBox *ch_fyzicky_pohled;
    QCheckBox *ch_fullrolename;
    QCheckBox *ch_TypAtrcolor;
    QCheckBox *ch_indexy;
    QCheckBox *ch_relace;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QGroupBox *GroupBox1;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6;
    QLabel *Label1, *Label2, *Label3;
    QPushButton *b_ok;
    QPushButton *b_cancel;
    QPushButton *b_help;

    bool Changed() const { return m_changed; }

public slots:
    void FormCreate();
    void cmb1ClickCheck(QListWidgetItem *entry);
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    void ControlsToCopy();

    core::tprojekt &m_project;
    SubmodelItems &m_items;
    core::TSubmodel &m_submodel;
    core::TSubmodel m_copy;
    SubmodelItems m_working;
    std::vector<const core::TEntita *> m_preselect;
    bool m_hasPreselect = false;
    bool m_changed = false;
    bool m_closing = false;
};

} // namespace veltrix::catalogs
