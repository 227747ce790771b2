#pragma once

#include "platform/ui/predek.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace veltrix::core {
class TGalerPolozka;
}

namespace veltrix::catalogs {

// One gallery item: its content as a tree of entities and attributes, and its name, author
// and notes, written to the item on OK.
class Tf_galer_polozka : public TForm_predek
{
    Q_OBJECT
public:
    Tf_galer_polozka(QWidget *owner, core::TGalerPolozka &item);

    QTreeWidget *tree;
    QLineEdit *e_nazev;
    QLineEdit *e_autor;
    QLineEdit *e_databaze;
    QPlainTextEdit *m_poznamka;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QPushButton *b_ok;
    QPushButton *b_cancel;
    QPushButton *b_help;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4;

    bool Confirmed() const { return m_ok; }

public slots:
    void FormCreate();
    void b_okClick();

private:
    core::TGalerPolozka &m_item;
    bool m_ok = false;
};

// The name of the type set a clipboard content was copied on; empty when it is not installed.
std::string PlatformName(std::int32_t typeSetId);

} // namespace veltrix::catalogs
