/*
 * Declares a Qt form that edits one relation: it holds the project and the relation by reference,
 * owns a second TRelace beside them and keeps a RelationPreview value for the drawing. The caller
 * reads the outcome from two flags that both start out false.
 */
#pragma once

#include "editors/relation_preview.h"
#include "platform/ui/predek.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TImpGrid;
class TMvpanel;

namespace veltrix::core {
class TRelace;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::editors {
class TRadioGroup;
} // namespace veltrix::editors

// The relation editor: name, foreign-key name, type, participation and referential rules of one
// relation, with a preview of its line; the relation changes only on OK.
class Tf_relace_edit : public TForm_predek
{
    Q_OBJECT
public:
    // The form stores references, not copies, so the project and the relation must outlive it.
    Tf_relace_edit(veltrix::core::tprojekt &project, veltrix::core::TRelace &relation,
                   QWidget *parent = nullptr);
    // Defined out of line because TRelace is only forward-declared here, while deleting the object
    // held by m_copy needs the complete type.
    ~Tf_relace_edit() override;

    bool confirmed() const { return m_confirmed; }
    bool changed() const { return m_changed; }

public slots:
    void r_typClick();
    void r_parc1Click();
    void r_parc2Click();
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    void buildForm();
    void showCopy();
    void fillKeys();
    void readForm();
    void updatePreview();

    veltrix::core::tprojekt &m_project;
    veltrix::core::TRelace &m_relation;
    std::unique_ptr<veltrix::core::TRelace> m_copy;
    bool m_confirmed = false;
    bool m_changed = false;
    veltrix::editors::RelationPreview m_preview;

    QLineEdit *e_name, *e_fname;
    veltrix::editors::TRadioGroup *r_typ, *r_parc1, *r_parc2;
    QComboBox *c_parent_update, *c_parent_delete, *c_child_insert, *c_child_update;
    QGroupBox *g_parentinteg, *g_childinteg;
    QLabel *l_bezinteg;
    TImpGrid *sg1;
    TMvpanel *Mvpanel1;
    QTabWidget *PageControl;
    QWidget *page_typ, *page_refinteg, *page_klice;
    QPushButton *b_ok, *b_cancel, *b_help;
};
