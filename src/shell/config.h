#pragma once

#include "platform/colour.h"
#include "platform/ui/predek.h"

#include <cstdint>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QFontDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TBrowseFolderDialog;

namespace veltrix::core {
class tglobal;
}

// The settings window: edits copies of the settings and writes them to the settings file only
// when the user confirms.
class Tf_config : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_config(veltrix::core::tglobal &settings, QWidget *parent = nullptr);

    // Item of a parent-rule list for a stored rule code, and back (items show 0, 2, 3, 1, 4).
    static int ParentRuleItem(std::uint8_t code);
    static std::uint8_t ParentRuleCode(int item);
    // Item of a child-rule list (items show 0 and 2, restrict), and back.
    static int ChildRuleItem(std::uint8_t code);
    static std::uint8_t ChildRuleCode(int item);

public slots:
    void b_okClick();
    void b_cancelClick();
    void b_defaultClick();
    void b_helpClick();
    void panel_colorClick();
    void p_commentClick();
    void p_stringClick();
    void p_fontClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void CopySettingsToControls();
    void CopyControlsToSettings();
    void ShowPanelColour(QLabel *panel, veltrix::platform::Colour colour, bool asText);
    // A file chosen in the dialog into the edit, when the user confirms.
    void PickFile(QFileDialog *dialog, QLineEdit *edit);
    void PickFolder(QLineEdit *edit);
    void PickColour(QLabel *panel, veltrix::platform::Colour &colour, bool asText);

    veltrix::core::tglobal &m_settings;
    veltrix::platform::Colour m_defaultColour = 0;
    veltrix::platform::Colour m_commentColour = 0;
    veltrix::platform::Colour m_stringColour = 0;

    QCheckBox *ch_tracking, *ch_delphistyle, *ch_pagevisible, *ch_printcolor, *ch_toolbar, *ch_paleta;
    QCheckBox *ch_lockfiles, *ch_HighLightEnabled;
    QComboBox *c_typ_zobrazeni, *c_typ_editoru, *c_par_upd, *c_par_del, *c_ch_ins, *c_ch_upd,
        *c_synchronizace;
    QLabel *panel_color, *p_comment, *p_string, *p_font;
    QSpinBox *e_zoom;
    QLineEdit *e_project_directory, *e_defs_directory, *e_path_script, *e_path_report, *e_path_bmp,
        *e_file_galer;
    QLineEdit *e_ext_editor, *e_uzivatel, *e_firma, *e_ruletablename, *e_rulecolname, *e_ruledictname;
    QColorDialog *ColorDialog1;
    QFontDialog *FontDialog1;
    QFileDialog *OpenDialog1, *OpenDialog2, *OpenDialog3, *save_script, *Save_report;
    TBrowseFolderDialog *BrowseFolderDialog1;
};
