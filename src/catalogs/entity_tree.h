#pragma once

#include "platform/ui/predek.h"

#include <memory>
#include <string>

class QFrame;
class QPlainTextEdit;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TImpGrid;
class QWidget;

namespace veltrix::core {
class TBase;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// A read-only browser of the whole model: a tree with the properties of the selected object,
// and flat tables of entities, attributes, relations, domains and indexes. It reads the model
// when it opens and does not follow later changes.
class Tf_tree : public TForm_predek
{
    Q_OBJECT
public:
    Tf_tree(QWidget *owner, const core::tprojekt &project);
    ~Tf_tree() override;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;
    QTreeWidget *TreeView1;
    TImpGrid *grid;
    QSplitter *RxSplitter1;
    TImpGrid *grid_ent;
    TImpGrid *grid_atr;
    TImpGrid *grid_rel;
    TImpGrid *grid_dict;
    TImpGrid *grid_index;
    QPlainTextEdit *Memo1;
    QStatusBar *StatusBar1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4;

    // The model object a tree node or a table row stands for; none for grouping nodes.
    static const core::TBase *ObjectOf(const QTreeWidgetItem *node);
    static const core::TBase *ObjectOfRow(const QTableWidget &table, int row);

public slots:
    void FormCreate();
    void TreeView1Changing(QTreeWidgetItem *node);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void grid_entDblClick();
    void grid_atrDblClick();
    void grid_relDblClick();

private:
    void BuildTree();
    void BuildTables();
    void AddProperty(const QString &label, const std::string &value);
    std::string EntityName(std::int32_t oid) const;

    const core::tprojekt &m_project;
    // The model's objects grouped by owner, built once so that big models open quickly.
    struct Groups;
    std::unique_ptr<Groups> m_groups;
};

// Opens the model explorer on a project, modal; the caller redraws its view afterwards.
void ShowModelExplorer(const core::tprojekt &project, QWidget *owner = nullptr);

} // namespace veltrix::catalogs
