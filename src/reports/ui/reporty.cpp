/*
 * Builds a modal window in which the user ticks report sections, names a file, writes the report
 * and sees it in a viewer. One table, kSectionBoxes, links a section's index to its check box;
 * filling the boxes from the settings, reading them for a run and storing them on closing all go
 * through that index. The constructor creates the controls before FormCreate() fills them. A run
 * takes its choices from the boxes and leaves the settings alone; these change in FormClose(), and
 * only when ch_setasdefault is ticked.
 */
#include "reports/ui/reporty.h"

#include "core/atomic_file.h"
#include "core/inifile.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "generation/ui/gener.h"
#include "generation/ui/texteditor.h"
#include "platform/local_text.h"
#include "platform/ui/named.h"
#include "reports/reporty.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace veltrix::reports {

namespace {

// The section boxes in ReportSection order.
struct SectionBox
{
    // A pointer to a member lets this constant table exist without a window; a row is tied to a
    // real box with this->*box.
    QCheckBox *Tf_reporty::*box;
    const char *name;
    const char *caption;
};
// Row i must describe section i, because the index is also used on SectionChoice and
// SectionSettings(). A row left out would still compile and leave a null member pointer at the
// end.
constexpr std::array<SectionBox, kSectionCount> kSectionBoxes = {{
    {&Tf_reporty::ch_ent_sum, "ch_ent_sum", "Entities"},
    {&Tf_reporty::ch_atr_sum, "ch_atr_sum", "Attributes"},
    {&Tf_reporty::ch_rel_sum, "ch_rel_sum", "Relations"},
    {&Tf_reporty::ch_dict_sum, "ch_dict_sum", "Dictionary"},
    {&Tf_reporty::ch_ent_det, "ch_ent_det", "Entities in detail"},
    {&Tf_reporty::ch_atr_det, "ch_atr_det", "Attributes in detail"},
    {&Tf_reporty::ch_rel_det, "ch_rel_det", "Relations in detail"},
    {&Tf_reporty::ch_dict_det, "ch_dict_det", "Dictionary in detail"},
}};

} // namespace

// The window's controls are disabled while a report is written, and enabled again after it,
// also after an error.
class Tf_reporty::RunningState
{
public:
    explicit RunningState(Tf_reporty &window) : m_window(window) { m_window.setRunning(true); }
    ~RunningState() { m_window.setRunning(false); }
    RunningState(const RunningState &) = delete;
    RunningState &operator=(const RunningState &) = delete;

private:
    Tf_reporty &m_window;
};

Tf_reporty::Tf_reporty(const core::tprojekt &project, QWidget *parent)
    : TForm_predek(parent), m_project(project)
{
    setObjectName(QStringLiteral("f_reporty"));
    setWindowTitle(tr("Report"));
    auto *top = new QVBoxLayout(this);

    GroupBox1 = platform::Named<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(tr("Sections"));
    auto *sections = new QGridLayout(GroupBox1);
    for (std::size_t i = 0; i < kSectionBoxes.size(); ++i) {
        QCheckBox *box = platform::Named<QCheckBox>(GroupBox1, kSectionBoxes[i].name);
        box->setText(tr(kSectionBoxes[i].caption));
        this->*kSectionBoxes[i].box = box;
        // Four rows and two columns put a section's detail box beside its summary box: index 1
        // goes to row 1, column 0, and index 5 to row 1, column 1.
        sections->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4));
    }
    top->addWidget(GroupBox1);

    Panel1 = platform::Named<QFrame>(this, "Panel1");
    auto *fileRow = new QHBoxLayout(Panel1);
    fileRow->setContentsMargins(0, 0, 0, 0);
    Label1 = platform::Named<QLabel>(Panel1, "Label1");
    Label1->setText(tr("Report file:"));
    e_file = platform::Named<QLineEdit>(Panel1, "e_file");
    sb_file = platform::Named<QToolButton>(Panel1, "sb_file");
    sb_file->setText(QStringLiteral("..."));
    fileRow->addWidget(Label1);
    fileRow->addWidget(e_file, 1);
    fileRow->addWidget(sb_file);
    top->addWidget(Panel1);

    ch_setasdefault = platform::Named<QCheckBox>(this, "ch_setasdefault");
    ch_setasdefault->setText(tr("Keep these choices as the defaults"));
    top->addWidget(ch_setasdefault);

    SaveDialog1 = platform::Named<QFileDialog>(this, "SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters({tr("Text files (*.txt)"), tr("All files (*)")});

    Panel2 = platform::Named<QFrame>(this, "Panel2");
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_run = platform::Named<QPushButton>(Panel2, "b_run");
    b_run->setText(tr("&Write"));
    b_cancel = platform::Named<QPushButton>(Panel2, "b_cancel");
    b_cancel->setText(tr("&Close"));
    BitBtn3 = platform::Named<QPushButton>(Panel2, "BitBtn3");
    BitBtn3->setText(tr("&Help"));
    BitBtn3->setEnabled(false);
    buttons->addStretch();
    for (QPushButton *b : {b_run, b_cancel, BitBtn3}) {
        // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter in e_file
        // would then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addWidget(Panel2);

    connect(b_run, &QPushButton::clicked, this, &Tf_reporty::b_runClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_reporty::reject);
    connect(sb_file, &QToolButton::clicked, this, &Tf_reporty::sb_fileClick);
    FormCreate();
}

// Needs all section boxes to exist, since it follows their pointers; the constructor therefore
// calls it last.
void Tf_reporty::FormCreate()
{
    const core::tglobal &settings = core::Global();
    e_file->setText(platform::FromLocal(settings.filereport));
    SaveDialog1->setWindowTitle(tr("Report file"));
    const SectionChoice chosen = ChosenSections(settings);
    for (std::size_t i = 0; i < kSectionBoxes.size(); ++i)
        (this->*kSectionBoxes[i].box)->setChecked(chosen[i]);
}

std::string Tf_reporty::ReportPath() const
{
    return gen::PathBesideModel(m_project, e_file->text());
}

void Tf_reporty::setRunning(bool running)
{
    // Disabling GroupBox1 disables the boxes inside it too. BitBtn3 is left out because the call
    // that ends a run would otherwise enable it, and it is meant to stay disabled.
    for (QWidget *control : std::initializer_list<QWidget *>{GroupBox1, sb_file, b_run, b_cancel})
        control->setEnabled(!running);
}

void Tf_reporty::b_runClick()
{
    SectionChoice chosen{};
    for (std::size_t i = 0; i < kSectionBoxes.size(); ++i)
        chosen[i] = (this->*kSectionBoxes[i].box)->isChecked();
    // The path is worked out once, so the file written and the file shown afterwards are the same.
    const std::string file = ReportPath();
    if (file.empty()) {
        core::ShowError("Name the report file first.");
        return;
    }
    // Created after the check for an empty path and alive until the method returns, so the
    // controls are still disabled while an error is shown or ViewFile() runs.
    RunningState running(*this);
    try {
        SaveReport(BuildReport(m_project, chosen), file);
    } catch (const ReportError &error) {
        core::ShowError(error.what());
        return;
    }
    gen::ViewFile(platform::FromLocal(file), this);
}

void Tf_reporty::sb_fileClick()
{
    SaveDialog1->selectFile(e_file->text());
    // The list is checked before constFirst(), which must not be called on an empty list.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        e_file->setText(SaveDialog1->selectedFiles().constFirst());
}

void Tf_reporty::FormClose()
{
    if (!ch_setasdefault->isChecked())
        return;
    core::tglobal &settings = core::Global();
    const auto keys = SectionSettings();
    // The settings in memory change before they are written, so they keep the new choices for the
    // running program even when WriteSettings() fails and the error is shown.
    for (std::size_t i = 0; i < kSectionBoxes.size(); ++i)
        settings.*(keys[i].member) = (this->*kSectionBoxes[i].box)->isChecked();
    settings.filereport = platform::ToLocal(e_file->text());
    try {
        settings.WriteSettings();
    } catch (const core::IniError &error) {
        core::ShowError(error.what());
    }
}

void Tf_reporty::done(int result)
{
    // The controls are read before the base class ends the dialog. The result is not looked at, so
    // leaving with Close stores the defaults as well.
    FormClose();
    TForm_predek::done(result);
}

void ShowReportWindow(const core::tprojekt &project, QWidget *parent)
{
    Tf_reporty window(project, parent);
    window.exec();
}

} // namespace veltrix::reports
