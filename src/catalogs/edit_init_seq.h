#pragma once

#include "platform/ui/predek.h"

class QAction;
class QActionGroup;
class QFileDialog;
class QFrame;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace veltrix::gen {
class FindDialog;
}
namespace veltrix::platform {
class FormStorage;
}
namespace veltrix::core {
class tprojekt;
}

namespace veltrix::catalogs {

// Edits the model's before-script and after-script, one page each; the texts go back into the
// model only on OK.
class Tf_edit_init : public TForm_predek
{
    Q_OBJECT
public:
    Tf_edit_init(QWidget *owner, core::tprojekt &project);
    ~Tf_edit_init() override;

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QPushButton *b_ok, *b_cancel, *b_load, *b_print, *b_find;
    QFileDialog *OpenDialog1;
    gen::FindDialog *FindDialog1;
    QPrinter *PlusMemoPrinter1;
    QActionGroup *ActionList1;
    QAction *find;
    QStatusBar *StatusBar1;
    platform::FormStorage *FormStorage1;
    QFrame *panel1, *Panel2, *Panel3, *Panel4;

    QPlainTextEdit *CurrentMemo() const { return m_current; }
    // The chosen file replaces the text of the memo on the active page; raises core::FileReadError.
    void LoadFile(const QString &fileName);
    void PrintTo(QPrinter &printer) const;

public slots:
    void FormCreate();
    void PageControl1Change();
    void b_loadClick();
    void b_printClick();
    void findExecute();
    void FindDialog1Find();
    void b_okClick();
    void b_cancelClick();

protected:
    void done(int result) override;

private:
    void ShowCaret();

    core::tprojekt &m_project;
    QPlainTextEdit *m_current = nullptr;
    bool m_ok = false;
};

// Opens the before/after-script editor on a project, modal.
void EditScripts(core::tprojekt &project, QWidget *owner = nullptr);

} // namespace veltrix::catalogs
