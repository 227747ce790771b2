/*
 * Declares a small dialog that edits one note on a copy and tells its caller through confirmed()
 * whether OK was pressed.
 */
#pragma once

#include "platform/ui/predek.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace veltrix::core {
class TFreetext;
class tprojekt;
} // namespace veltrix::core

// The free-text editor: the lines of one note box, changed only on OK.
class Tf_freetext_edit : public TForm_predek
{
    Q_OBJECT
public:
    Tf_freetext_edit(veltrix::core::tprojekt &project, veltrix::core::TFreetext &text,
                     QWidget *parent = nullptr);
    // Defined in the .cpp, where TFreetext is complete, as the unique_ptr member needs for
    // deletion.
    ~Tf_freetext_edit() override;

    bool confirmed() const { return m_confirmed; }

public slots:
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    veltrix::core::tprojekt &m_project;
    // Written by b_okClick() alone; reject() just compares against it.
    veltrix::core::TFreetext &m_text;
    std::unique_ptr<veltrix::core::TFreetext> m_copy;
    bool m_confirmed = false;

    QPlainTextEdit *Memo1;
    QWidget *Panel1, *Panel2;
    QPushButton *b_ok, *b_cancel, *b_help;
};
