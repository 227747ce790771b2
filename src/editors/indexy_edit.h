/*
 * Declares a form that works on a project, an index, an attribute list and an item list through
 * references, so its caller keeps them alive for as long as the window exists. Beside them the
 * form holds its own index object and its own item list. The attribute list is const here, so no
 * attribute can be added or removed through it. After the window has closed, the caller asks
 * confirmed() for the outcome.
 */
#pragma once

#include "platform/ui/predek.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TImpGrid;

namespace veltrix::core {
class TAtribut;
class TIndex;
class TIndex_item;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::editors {
using WorkingAttributes = std::vector<std::unique_ptr<core::TAtribut>>;
using WorkingIndexes = std::vector<std::unique_ptr<core::TIndex>>;
using WorkingIndexItems = std::vector<std::unique_ptr<core::TIndex_item>>;
} // namespace veltrix::editors

// The index editor: one index of the entity editor's working copy, on that editor's working
// attributes and index items; both change only on OK.
class Tf_index_edit : public TForm_predek
{
    Q_OBJECT
public:
    Tf_index_edit(veltrix::core::tprojekt &project, veltrix::editors::WorkingIndexItems &indexItems,
                  const veltrix::editors::WorkingAttributes &attributes, veltrix::core::TIndex &index,
                  QWidget *parent = nullptr);
    // Defined out of line because m_copy and m_items hold unique_ptrs to types that are just
    // forward-declared here, and deleting them needs the complete types.
    ~Tf_index_edit() override;

    bool confirmed() const { return m_confirmed; }

public slots:
    void sb_indextypeClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void grid1DblClick();
    void grid2DblClick();
    void b_upClick();
    void b_downClick();
    void b_okClick();
    void b_cancelClick();

private:
    void buildForm();
    void setKind(std::uint8_t kind);
    void fillGrids();
    bool checksPass();
    void swapItems(int row, int with);

    veltrix::core::tprojekt &m_project;
    veltrix::editors::WorkingIndexItems &m_indexItems;
    const veltrix::editors::WorkingAttributes &m_attributes;
    veltrix::core::TIndex &m_index;
    std::unique_ptr<veltrix::core::TIndex> m_copy;
    veltrix::editors::WorkingIndexItems m_items;
    std::uint8_t m_kind = 1;
    bool m_confirmed = false;

    // These pointers have no initialisers, so the widgets must be created before any method uses
    // them.
    QLineEdit *e_nazev, *e_vyraz, *e_expr, *e_filter;
    QToolButton *sb_indextype, *SpeedButton1, *SpeedButton2, *b_up, *b_down;
    QWidget *Panel5;
    TImpGrid *grid1, *grid2;
    QCheckBox *ch_unique, *ch_descend, *ch_casesensitive, *ch_clustered;
    QPlainTextEdit *m_storage;
    QPushButton *b_ok, *b_cancel, *b_help;
};
