/*
 * Declares the attribute dialog, which works on its own copy and reports the outcome through
 * confirmed() and changed() after it closes. The project and the attribute are held by reference
 * and must outlive the dialog, while the table name is copied. Both flags stay false unless OK
 * passes the checks.
 */
#pragma once

#include "platform/ui/predek.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veltrix::core {
class TAtribut;
class tprojekt;
} // namespace veltrix::core

// The attribute editor: one attribute, changed only on OK. The table name feeds the column-name
// rule, as the entity editor has it at that moment.
class Tf_atribut_edit : public TForm_predek
{
    Q_OBJECT
public:
    Tf_atribut_edit(veltrix::core::tprojekt &project, veltrix::core::TAtribut &attribute,
                    const std::string &tableName, QWidget *parent = nullptr);
    ~Tf_atribut_edit() override;

    bool confirmed() const { return m_confirmed; }
    bool changed() const { return m_changed; }

public slots:
    void c_typChange();
    void SpeedButton1Click();
    void e_nazevExit();
    void e_colnameDragDrop(QLineEdit *source);
    void ch_keyClick();
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    // One row of the type box. With the flag set the OID is looked up in the project's dictionary,
    // otherwise among its types.
    struct TypeChoice
    {
        bool dictionary;
        std::int32_t oid;
    };

    void buildForm();
    void fillTypes();
    void showCopy();
    void applyTypeChoice();
    void readForm();
    bool checksPass();
    std::string columnNameFor(const QString &name) const;
    const TypeChoice *chosen() const;

    veltrix::core::tprojekt &m_project;
    veltrix::core::TAtribut &m_attribute;
    std::unique_ptr<veltrix::core::TAtribut> m_copy;
    std::string m_tableName;
    std::vector<TypeChoice> m_choices;
    bool m_confirmed = false;
    bool m_changed = false;

    // These pointers have no initialiser and are set in buildForm, so it must run before anything
    // touches a field. Qt deletes the widgets with their parent.
    QLineEdit *e_nazev, *e_length, *e_decim, *E_rolename, *e_colname, *e_default, *e_check, *e_constraint,
        *e_def, *e_def2, *e_description;
    QComboBox *c_typ;
    QCheckBox *ch_key, *ch_notnull, *ch_unique;
    QToolButton *SpeedButton1;
    QLabel *Label5;
    QPushButton *b_ok, *b_cancel, *b_help;
};
