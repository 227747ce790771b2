#pragma once

#include "shell/command_line.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>

#include <cstdint>
#include <memory>

class QAction;
class QButtonGroup;
class QColorDialog;
class QComboBox;
class QFileDialog;
class QFontDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPageSetupDialog;
class QPrintDialog;
class QSpinBox;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolButton;
class RecentFiles;
class TMarkButton;
class tf_design;

namespace veltrix::core {
class tglobal;
class tprojekt;
} // namespace veltrix::core

namespace veltrix::platform {
class FormStorage;
}

// The program's frame: menus, tool bar, tool palette, status bar and the design windows of the
// open models. Nearly every command is carried out by the active design window.
class Tf_mdimain : public QMainWindow
{
    Q_OBJECT
public:
    // arguments: the command line without the program, handled on the first timer tick.
    Tf_mdimain(veltrix::core::tglobal &settings, QStringList arguments, bool automation = false,
               QWidget *parent = nullptr);
    ~Tf_mdimain() override;

    // The active MDI child when it is a design window.
    tf_design *ActiveDesign() const;
    QMdiArea *MdiArea() const { return m_mdiArea; }

    // New model with that type set; 0 asks for it first. Nothing when cancelled.
    tf_design *NewModel(std::uint16_t typeSetId);
    // Opens a model file in a new design window; nothing when it cannot be opened.
    tf_design *OpenModel(const QString &fileName);
    // A design window for a model built elsewhere (reverse engineering).
    tf_design *ShowProject(std::unique_ptr<veltrix::core::tprojekt> project);
    void UpdateCommandStates();

    // Palette position 1 top, 2 bottom, 3 left, 4 right; stored in the settings file.
    void SetPalettePosition(std::uint8_t position);
    std::uint8_t PalettePosition() const { return m_palettePosition; }

    // The wheel over the main window; answers whether it was taken.
    bool FormMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta);

    bool StartDone() const { return m_startDone; }

signals:
    // The program is to end after the current event (the settings window after missing definitions,
    // or printing from the command line).
    void terminateRequested();

public slots:
    void sb_newClick();
    void sb_openClick();
    void sb_saveClick();
    void Saveas1Click();
    void Close1Click();
    void Closeall1Click();
    void Minimizeall1Click();
    void Tile1Click();
    void Cascade1Click();
    void Arangeicons1Click();
    void sb_printClick();
    void Printsetup1Click();
    void sb_razitko_editClick();
    void sb_fontClick();
    void FontDialog1Apply();
    void sb_colorClick();
    void sp_zoomChange(int value);
    void sb_nicClick();
    void sb_entitaClick();
    void sb_relaceIDClick();
    void sb_relaceNIDClick();
    void sb_relaceinfoClick();
    void sb_relacen2nClick();
    void sb_razitkoClick();
    void sb_freetextClick();
    void sb_entitaClickShift();
    void sb_relaceIDClickShift();
    void sb_relaceNIDClickShift();
    void sb_relacen2nClickShift();
    void sb_razitkoClickShift();
    void sb_freetextClickShift();
    void sb_align1Click();
    void sb_align2Click();
    void sb_align3Click();
    void sb_align4Click();
    void sb_v_entClick();
    void sb_v_pkClick();
    void sb_v_kClick();
    void sb_v_atrClick();
    void sb_v_fyzClick();
    void sb_v_indClick();
    void cb1Change(int index);
    void sb_submodelsClick();
    void sb_dictionaryClick();
    void sb_treeClick();
    void sb_checkClick();
    void sb_generClick();
    void sb_reportyClick();
    void sb_cutClick();
    void sb_copyClick();
    void sb_pasteClick();
    void sb_optionsClick();
    void Nastavenprosted1Click();
    void Top1Click();
    void Bottom1Click();
    void Left1Click();
    void Right1Click();
    void sb_helpClick();
    void Index1Click();
    void About1Click();
    void Show1Click();
    void Hide1Click();
    void sb_endClick();
    void Exit1Click();
    void Interbase45presBDE1Click();
    void ParadoxpresBDE1Click();
    void MSSQLpesBDE1Click();
    void MSSQLpesODBC1Click();
    void MSSQLpesnativnlinktestovac1Click();
    void OraclepesBDEtestovac1Click();
    void OraclepesODBCtestovac1Click();
    void Oraclepesnativnlinktestovac1Click();
    void Interbase45pesnativnlinkzkuebn1Click();
    void SQLite1Click();
    void MariaDBMySQL1Click();
    void PostgreSQL1Click();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildPalette();
    void BuildStatusBar();
    void RegisterCursors();
    QAction *AddAction(QMenu *menu, const char *name, const QString &text, void (Tf_mdimain::*slot)());
    QToolButton *AddSpeedButton(const char *name, const QString &text, const QString &hint,
                                void (Tf_mdimain::*slot)(), bool checkable = false);
    void PaletteTool(int tool, bool sticky);
    void ActiveFormChange();
    void FillSubmodelList();
    void MergeDesignMenus(tf_design *design);
    void UpdateTitle(tf_design *design);
    void FillRecentMenu();
    tf_design *Adopt(tf_design *design);
    void Redraw();
    void HandleCommandLine();
    void RunConfig();

    veltrix::core::tglobal &m_settings;
    QStringList m_arguments;
    bool m_automation;

    bool m_paletteEnabled = false;
    std::uint8_t m_palettePosition = 0;
    std::uint8_t m_previousOrientation = 1;
    bool m_startDone = false;
    bool m_paletteBreak = false;
    // Menus of a design window that may already be gone.
    QList<QPointer<QAction>> m_mergedMenus;
    QPointer<tf_design> m_lastActive;

    QMdiArea *m_mdiArea;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *Files1 = nullptr, *Windows1 = nullptr, *Help1 = nullptr, *Reverseengineering1 = nullptr;
    QMenu *Reopen1 = nullptr;
    QMenu *PopupMenu1 = nullptr, *TrayMenu = nullptr;
    QAction *Open1, *New1, *Save1, *Saveas1, *Exit1, *Close1, *Print1, *Printsetup1, *Tiskreportu1;
    QAction *Tile1, *Cascade1, *Minimizeall1, *Arangeicons1, *Closeall1, *Index1, *About1, *Context1;
    QAction *Nastavenprosted1, *Interbase45presBDE1, *ParadoxpresBDE1, *MSSQLpesBDE1, *MSSQLpesODBC1;
    QAction *OraclepesBDEtestovac1, *OraclepesODBCtestovac1, *Interbase45pesnativnlinkzkuebn1;
    QAction *MSSQLpesnativnlinktestovac1, *Oraclepesnativnlinktestovac1;
    QAction *SQLite1 = nullptr, *MariaDBMySQL1 = nullptr, *PostgreSQL1 = nullptr;
    QAction *Top1, *Bottom1, *Left1, *Right1, *Show1, *Hide1, *Veltrix1;
    QToolBar *Panel1 = nullptr;
    QToolButton *sb_new, *sb_open, *sb_save, *sb_print, *sb_end, *sb_dictionary, *sb_razitko_edit,
        *sb_options;
    QToolButton *sb_align1, *sb_align2, *sb_align3, *sb_align4, *sb_gener, *sb_tree, *sb_check, *sb_help;
    QToolButton *sb_submodels, *sb_v_ent, *sb_v_pk, *sb_v_k, *sb_v_atr, *sb_v_fyz, *sb_v_ind, *sb_font;
    QToolButton *sb_color, *sb_cut, *sb_copy, *sb_paste, *SpeedButton1;
    QSpinBox *sp_zoom = nullptr;
    QComboBox *cb1 = nullptr;
    QToolBar *m_paletteBar = nullptr;
    QWidget *Panel2 = nullptr;
    QButtonGroup *m_toolGroup = nullptr;
    QToolButton *sb_nic, *sb_relaceinfo;
    TMarkButton *sb_entita, *sb_relaceID, *sb_relaceNID, *sb_relacen2n, *sb_razitko, *sb_freetext;
    QLabel *m_statusPanel0 = nullptr, *m_statusPanel1 = nullptr;
    QTimer *Timer1 = nullptr;
    QSystemTrayIcon *RxTrayIcon1 = nullptr;
    veltrix::platform::FormStorage *FormStorage1 = nullptr;
    std::unique_ptr<RecentFiles> m_recentFiles;
    QPrinter m_printer;
    QFileDialog *OpenDialog1 = nullptr;
    QFontDialog *FontDialog1 = nullptr;
    QPrintDialog *PrintDialog1 = nullptr;
    QPageSetupDialog *PrinterSetupDialog1 = nullptr;
    QColorDialog *ColorDialog1 = nullptr;
};
