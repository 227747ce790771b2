#pragma once

#include "core/dict_item.h"
#include "platform/ui/predek.h"

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrix::core {
class TTyp;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::catalogs {

// Edits one dictionary item on a working copy; the item takes the copy only on OK.
class Tf_slov_edit : public TForm_predek
{
    Q_OBJECT
public:
    Tf_slov_edit(QWidget *owner, core::tprojekt &project, core::TDict_item &item);

    QLineEdit *e_name;
    QLineEdit *e_nazev_fyz;
    QComboBox *C_type;
    QLineEdit *e_length;
    QLineEdit *e_decim;
    QLineEdit *e_description;
    QLineEdit *e_check;
    QLineEdit *e_default;
    QLineEdit *e_def1;
    QLineEdit *e_def2;
    QPushButton *b_ok;
    QPushButton *B_cancel;
    QPushButton *BitBtn1;
    QPushButton *b_pouzito_v;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Check;
    QFrame *Panel1;
    QFrame *Panel2;

    // The drag from e_name onto e_nazev_fyz: accepted only from a control tagged 1 (e_name).
    bool e_nazev_fyzDragOver(const QObject *source) const;
    void e_nazev_fyzDragDrop(const QObject *source);

public slots:
    void reject() override;
    void C_typeChange();
    void b_okClick();
    void B_cancelClick();
    void b_pouzito_vClick();
    void e_nameExit();
    void e_nameMouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const core::TTyp *SelectedType() const;
    void SetFieldStates();
    // Copies the fields into the working copy; false, after telling the user, when length or
    // decimals is not an integer and strict is set (otherwise such text counts as 0).
    bool FieldsToCopy(bool strict);

    core::tprojekt &m_project;
    core::TDict_item &m_item;
    core::TDict_item m_copy;
    std::vector<std::int32_t> m_lengths;
    std::vector<std::int32_t> m_decimals;
    int m_typeIndex = -1;
    bool m_closing = false;
};

} // namespace veltrix::catalogs
