#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"

class QCheckBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veltrix::reports {

// The report window: the sections to write, the report file, writing it and showing it; the
// choices become the settings' defaults on closing when asked.
class Tf_reporty : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_reporty(const core::tprojekt &project, QWidget *parent = nullptr);

    QCheckBox *ch_ent_sum;
    QCheckBox *ch_atr_sum;
    QCheckBox *ch_rel_sum;
    QCheckBox *ch_dict_sum;
    QCheckBox *ch_ent_det;
    QCheckBox *ch_atr_det;
    QCheckBox *ch_rel_det;
    QCheckBox *ch_dict_det;
    QCheckBox *ch_setasdefault;
    QLineEdit *e_file;
    QToolButton *sb_file;
    QFileDialog *SaveDialog1;
    QPushButton *b_run;
    QPushButton *b_cancel;
    QPushButton *BitBtn3;
    QFrame *Panel1;
    QFrame *Panel2;
    QGroupBox *GroupBox1;
    QLabel *Label1;

    // The report file the run writes: e_file, beside the model when it names no folder.
    std::string ReportPath() const;

    void done(int result) override;

public slots:
    void FormCreate();
    void b_runClick();
    void sb_fileClick();
    void FormClose();

private:
    class RunningState;
    void setRunning(bool running);

    const core::tprojekt &m_project;
};

// Opens the report window on the project, modal.
void ShowReportWindow(const core::tprojekt &project, QWidget *parent = nullptr);

} // namespace veltrix::reports
