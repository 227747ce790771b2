#pragma once

#include "generation/generation_run.h"
#include "platform/ui/predek.h"

#include <QElapsedTimer>

#include <memory>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace veltrix::gen {

// The generation window: the script's choices, stored in the model, the run with its messages,
// progress and stop button, and the view of the written script.
//
// The run stays on the user-interface thread, as the generator expects: it reads the model and
// the settings, asks its stop question through the reporter and keeps its context between runs,
// none of which may be touched from another thread. The run's hooks let the window process
// events (throttled), which repaints the log and the progress bar and makes b_stop work; the
// window is modal and refuses to close while running, so nothing else changes the model meanwhile.
class Tf_template : public TForm_predek
{
    Q_OBJECT
public:
    // Raises ECalcError when the model has no type set or the set no string delimiter.
    explicit Tf_template(core::tprojekt &project, QWidget *parent = nullptr);
    ~Tf_template() override;

    QLineEdit *e_file;
    QToolButton *sb_file;
    QFileDialog *SaveDialog1;
    QCheckBox *ch_domain;
    QCheckBox *ch_dropdomain;
    QCheckBox *ch_DictAsDomain;
    QCheckBox *ch_table;
    QCheckBox *ch_pk;
    QCheckBox *ch_droptable;
    QCheckBox *ch_index;
    QCheckBox *ch_dropindex;
    QCheckBox *ch_triggers;
    QCheckBox *ch_droptrigger;
    QCheckBox *ch_triggersuser;
    QCheckBox *ch_ref_integ;
    QCheckBox *ch_pkconstraint;
    QCheckBox *ch_fkconstraint;
    QCheckBox *ch_beforescript;
    QCheckBox *ch_afterscript;
    QComboBox *cb_parupdrest;
    QComboBox *cb_parupdcasc;
    QComboBox *cb_parupdsetnull;
    QComboBox *cb_pardelrest;
    QComboBox *cb_pardelcasc;
    QComboBox *cb_pardelsetnull;
    QComboBox *cb_childinsrest;
    QComboBox *cb_childupdrest;
    QCheckBox *ch_TabRemove;
    QComboBox *cb_upper;
    QCheckBox *ch_kontrola;
    QPlainTextEdit *Memo1;
    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QPushButton *b_gener;
    QPushButton *b_stop;
    QPushButton *b_view;
    QPushButton *b_cancel;
    QPushButton *b_help;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QGroupBox *GroupBox1;
    QGroupBox *GroupBox2;
    QGroupBox *GroupBox3;
    QGroupBox *GroupBox4;

    bool Running() const { return m_running; }
    // The choices as the controls show them.
    GenerationChoices Choices() const;
    // The script file the run writes: e_file, beside the model when it names no folder.
    std::string ScriptPath() const;

public slots:
    void FormCreate();
    void b_generClick();
    void b_stopClick();
    void b_viewClick();
    void b_cancelClick();
    void sb_fileClick();
    // Every switch box's click handler copies all choices to the generator.
    void ch_domainClick() { CopyChoices(); }
    void ch_dropdomainClick() { CopyChoices(); }
    void ch_tableClick() { CopyChoices(); }
    void ch_droptableClick() { CopyChoices(); }
    void ch_indexClick() { CopyChoices(); }
    void ch_dropindexClick() { CopyChoices(); }
    void ch_triggersClick() { CopyChoices(); }
    void ch_droptriggerClick() { CopyChoices(); }
    void ch_triggersuserClick() { CopyChoices(); }
    void ch_ref_integClick() { CopyChoices(); }
    void ch_pkconstraintClick() { CopyChoices(); }
    void ch_fkconstraintClick() { CopyChoices(); }
    void ch_beforescriptClick() { CopyChoices(); }
    void ch_afterscriptClick() { CopyChoices(); }

public:
    void reject() override;

private:
    class RunningState;
    void buildControls();
    void CopyChoices();
    void loadChoices();
    void setRunning(bool running);
    void showMessage(const std::string &text);
    void showTables(std::size_t done, std::size_t total);
    void processEvents(bool always);
    bool run(const GenerationChoices &choices);

    core::tprojekt &m_project;
    std::unique_ptr<Tgenerator> m_generator;
    bool m_running = false;
    QElapsedTimer m_sinceEvents;
};

// A file the user named for a model's output: as named when it has a folder, else beside the
// model's file (a model not yet saved keeps the bare name).
std::string PathBesideModel(const core::tprojekt &project, const QString &named);

// Opens the generation window on the project, modal; a model the generator cannot work on is
// reported instead.
void ShowGenerationWindow(core::tprojekt &project, QWidget *parent = nullptr);

} // namespace veltrix::gen
