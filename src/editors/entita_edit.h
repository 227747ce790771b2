/*
 * Declares the dialog for one entity, which keeps a private copy of that entity beside separate
 * working lists for its attributes, indexes and index items. Public slots take the button clicks,
 * row moves and double clicks of the two grids, while private helpers build the pages and fill the
 * grids and tree. The caller passes in a project and an entity, and reads confirmed() and
 * changed() afterwards to learn the outcome.
 */
#pragma once

#include "editors/indexy_edit.h"
#include "platform/ui/predek.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TImpGrid;
class QToolButton;
class QTreeWidget;

namespace veltrix::core {
class TEntita;
}

// The entity editor: names, attributes, indexes, notes, user triggers and storage of one entity,
// all on working copies that replace the project's objects only on OK. Key migration into child
// entities is left to the caller, which knows the diagram.
class Tf_entita_view : public TForm_predek
{
    Q_OBJECT
public:
    Tf_entita_view(veltrix::core::tprojekt &project, veltrix::core::TEntita &entity,
                   QWidget *parent = nullptr);
    // Must be defined where TEntita is complete, because the unique_ptr member cannot delete a
    // type that is only forward-declared here.
    ~Tf_entita_view() override;

    bool confirmed() const { return m_confirmed; }
    bool changed() const { return m_changed; }

public slots:
    void B_addClick();
    void b_editClick();
    void g_atribDblClick(int row, int column);
    void b_deleteClick();
    void b_atr_upClick();
    void b_atr_downClick();
    void g_atribRowMoved(int from, int to);
    void e_atrnameChange();
    void b_speed_addClick();
    void b_add_indClick();
    void b_edit_iClick();
    void g_indexDblClick();
    void b_delete_iClick();
    void sb_ind_upClick();
    void sb_ind_downClick();
    void g_indexRowMoved(int from, int to);
    void b_tabClick();
    void e_tabulkaDragDrop(QLineEdit *source);
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    void buildForm();
    QWidget *attributePage();
    QWidget *indexPage();
    void fillAttributes();
    void fillIndexes();
    void fillTree();
    void refreshItemNames();
    void readForm();
    bool checksPass();
    void editAttribute(int row);
    void editIndex(int row);
    void fillAttributeRow(int row);

    // Both are held by reference, so the project and the entity must outlive the dialog.
    veltrix::core::tprojekt &m_project;
    veltrix::core::TEntita &m_entity;
    std::unique_ptr<veltrix::core::TEntita> m_copy;
    veltrix::editors::WorkingAttributes m_attributes;
    veltrix::editors::WorkingIndexes m_indexes;
    // One flat list in which an item names its index through oidInd; the index editor takes a list
    // of this type by reference and replaces items in it.
    veltrix::editors::WorkingIndexItems m_items;
    bool m_confirmed = false;
    bool m_changed = false;

    QLineEdit *e_entita, *e_tabulka, *e_atrname;
    QPushButton *b_ok, *b_cancel, *b_help, *b_tab, *B_add, *b_edit, *b_delete, *b_speed_add, *b_add_ind,
        *b_edit_i, *b_delete_i;
    QToolButton *b_atr_up, *b_atr_down, *sb_ind_up, *sb_ind_down;
    QTabWidget *PageControl1;
    TImpGrid *g_atrib, *g_index;
    QPlainTextEdit *m_poznamka, *m_trigger_user, *m_storage;
    QTreeWidget *TreeView1;
};
