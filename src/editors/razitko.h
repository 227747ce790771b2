#pragma once

#include "platform/ui/predek.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace veltrix::core {
class TRazitko;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::editors {
class TRadioGroup;
}

// The model-properties window: the stamp record with the project's display defaults, default
// texts and naming rules. Stamp and project change only on OK; the two distributions act at once.
class Tf_razitko : public TForm_predek
{
    Q_OBJECT
public:
    Tf_razitko(veltrix::core::tprojekt &project, veltrix::core::TRazitko &stamp, QWidget *parent = nullptr);
    ~Tf_razitko() override;

    bool confirmed() const { return m_confirmed; }
    // The colour of p_color, as the model stores colours.
    std::int32_t PanelColour() const { return m_colour; }
    void SetPanelColour(std::int32_t colour);

public slots:
    void p_colorClick();
    void b_ruleDefaultClick();
    void b_setstorageClick();
    void SpeedButton1Click();
    void b_okClick();
    void b_cancelClick();
    void reject() override;

private:
    void buildForm();
    void showValues();
    void readStamp();

    veltrix::core::tprojekt &m_project;
    veltrix::core::TRazitko &m_stamp;
    std::unique_ptr<veltrix::core::TRazitko> m_copy;
    std::int32_t m_colour = 0;
    bool m_confirmed = false;

    QTabWidget *PageControl1;
    QLineEdit *e_projekt, *e_model, *e_autor, *e_firma, *e_verze, *e_created, *e_modified, *e_platforma,
        *e_relfname, *e_ruletablename, *e_rulecolname, *e_ruledictname;
    QPlainTextEdit *m_poznamka, *m_storage;
    veltrix::editors::TRadioGroup *ch_typ_zobrazeni;
    QPushButton *p_color, *b_setstorage, *b_ruleDefault, *b_ok, *b_cancel, *b_help;
    QSpinBox *se_zoom;
    QGroupBox *GroupBox1;
    QCheckBox *ch_shadowed, *ch_fullrolename, *ch_fyz_pohled;
    QToolButton *SpeedButton1;
    QComboBox *c_synchronizace;
    QColorDialog *ColorDialog1;
};
