#pragma once

#include "core/projekt.h"
#include "platform/ui/predek.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace veltrix::gen {

// Takes a new project over into a design window of its own (the caller makes it current).
using OpenProjectHook = std::function<void(std::unique_ptr<core::tprojekt>)>;

// The conversion window: a copy of the model bound to another type set, opened in a new design
// window; the model itself is not changed.
class Tf_prevod_sady : public TForm_predek
{
    Q_OBJECT
public:
    Tf_prevod_sady(const core::tprojekt &project, OpenProjectHook open, QWidget *parent = nullptr);

    QComboBox *cb_platformy;
    QCheckBox *ch_referencni;
    QCheckBox *ch_triggery;
    QCheckBox *ch_indexy;
    QCheckBox *ch_showreport;
    QPushButton *b_run;
    QPushButton *b_cancel;
    QPushButton *b_help;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QFrame *Panel1;
    QFrame *Panel2;

public slots:
    void FormCreate();
    void b_runClick();
    void b_cancelClick();

private:
    const core::tprojekt &m_project;
    OpenProjectHook m_open;
};

// Opens the conversion window on the project, modal; the copy goes to open.
void ShowConversionWindow(const core::tprojekt &project, const OpenProjectHook &open,
                          QWidget *parent = nullptr);

} // namespace veltrix::gen
