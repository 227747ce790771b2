#include "generation/ui/gener.h"

#include "core/atomic_file.h"
#include "core/model_check.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "generation/compil4_errors.h"
#include "generation/ui/texteditor.h"
#include "platform/ansi_text.h"
#include "platform/local_text.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <filesystem>
#include <utility>

namespace veltrix::gen {

namespace {

// The switch boxes in switch order, from LDOMAINGENER to LAFTERSCRIPT, with their captions.
struct SwitchBox
{
    QCheckBox *Tf_template::*box;
    const char *name;
    const char *caption;
    void (Tf_template::*click)();
};
constexpr std::array<SwitchBox, LPARUPDRESTDEKL> kSwitchBoxes = {{
    {&Tf_template::ch_domain, "ch_domain", "Domains", &Tf_template::ch_domainClick},
    {&Tf_template::ch_dropdomain, "ch_dropdomain", "Drop domains", &Tf_template::ch_dropdomainClick},
    {&Tf_template::ch_table, "ch_table", "Tables", &Tf_template::ch_tableClick},
    {&Tf_template::ch_pk, "ch_pk", "Primary keys", nullptr},
    {&Tf_template::ch_droptable, "ch_droptable", "Drop tables", &Tf_template::ch_droptableClick},
    {&Tf_template::ch_index, "ch_index", "Indexes", &Tf_template::ch_indexClick},
    {&Tf_template::ch_dropindex, "ch_dropindex", "Drop indexes", &Tf_template::ch_dropindexClick},
    {&Tf_template::ch_triggers, "ch_triggers", "Triggers", &Tf_template::ch_triggersClick},
    {&Tf_template::ch_droptrigger, "ch_droptrigger", "Drop triggers", &Tf_template::ch_droptriggerClick},
    {&Tf_template::ch_triggersuser, "ch_triggersuser", "User triggers", &Tf_template::ch_triggersuserClick},
    {&Tf_template::ch_ref_integ, "ch_ref_integ", "Referential integrity", &Tf_template::ch_ref_integClick},
    {&Tf_template::ch_pkconstraint, "ch_pkconstraint", "Primary key as constraint",
     &Tf_template::ch_pkconstraintClick},
    {&Tf_template::ch_fkconstraint, "ch_fkconstraint", "Foreign key as constraint",
     &Tf_template::ch_fkconstraintClick},
    {&Tf_template::ch_beforescript, "ch_beforescript", "Script before", &Tf_template::ch_beforescriptClick},
    {&Tf_template::ch_afterscript, "ch_afterscript", "Script after", &Tf_template::ch_afterscriptClick},
}};

// The declared-or-trigger combo boxes, from LPARUPDRESTDEKL to LCHILDUPDRESTDEKL.
struct RuleBox
{
    QComboBox *Tf_template::*box;
    const char *name;
    const char *caption;
};
constexpr std::array<RuleBox, kSwitchCount - LPARUPDRESTDEKL> kRuleBoxes = {{
    {&Tf_template::cb_parupdrest, "cb_parupdrest", "Parent update restrict"},
    {&Tf_template::cb_parupdcasc, "cb_parupdcasc", "Parent update cascade"},
    {&Tf_template::cb_parupdsetnull, "cb_parupdsetnull", "Parent update set null"},
    {&Tf_template::cb_pardelrest, "cb_pardelrest", "Parent delete restrict"},
    {&Tf_template::cb_pardelcasc, "cb_pardelcasc", "Parent delete cascade"},
    {&Tf_template::cb_pardelsetnull, "cb_pardelsetnull", "Parent delete set null"},
    {&Tf_template::cb_childinsrest, "cb_childinsrest", "Child insert restrict"},
    {&Tf_template::cb_childupdrest, "cb_childupdrest", "Child update restrict"},
}};

// Repaints and input at most this often during a run; more often slows long runs down.
constexpr qint64 kEventIntervalMs = 20;

} // namespace

// The controls of a running generation are disabled and b_stop enabled, for as long as it lives.
class Tf_template::RunningState
{
public:
    explicit RunningState(Tf_template &window) : m_window(window) { m_window.setRunning(true); }
    ~RunningState() { m_window.setRunning(false); }
    RunningState(const RunningState &) = delete;
    RunningState &operator=(const RunningState &) = delete;

private:
    Tf_template &m_window;
};

Tf_template::Tf_template(core::tprojekt &project, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_generator(std::make_unique<Tgenerator>(project))
{
    setObjectName(QStringLiteral("f_template"));
    setWindowTitle(tr("Script generation"));
    buildControls();
    FormCreate();
}

Tf_template::~Tf_template() = default;

void Tf_template::buildControls()
{
    auto *top = new QVBoxLayout(this);

    auto *Panel1 = platform::Named<QFrame>(this, "Panel1");
    auto *fileRow = new QHBoxLayout(Panel1);
    fileRow->setContentsMargins(0, 0, 0, 0);
    auto *Label2 = platform::Named<QLabel>(Panel1, "Label2");
    Label2->setText(tr("Script file:"));
    e_file = platform::Named<QLineEdit>(Panel1, "e_file");
    sb_file = platform::Named<QToolButton>(Panel1, "sb_file");
    sb_file->setText(QStringLiteral("..."));
    fileRow->addWidget(Label2);
    fileRow->addWidget(e_file, 1);
    fileRow->addWidget(sb_file);
    top->addWidget(Panel1);

    SaveDialog1 = platform::Named<QFileDialog>(this, "SaveDialog1");
    SaveDialog1->setWindowTitle(tr("Script file"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters({tr("SQL scripts (*.sql)"), tr("All files (*)")});

    PageControl1 = platform::Named<QTabWidget>(this, "PageControl1");
    TabSheet1 = platform::Named<QWidget>(PageControl1, "TabSheet1");
    TabSheet2 = platform::Named<QWidget>(PageControl1, "TabSheet2");
    PageControl1->addTab(TabSheet1, tr("Choices"));
    PageControl1->addTab(TabSheet2, tr("Messages"));
    top->addWidget(PageControl1, 1);

    auto *sheet = new QGridLayout(TabSheet1);
    GroupBox1 = platform::Named<QGroupBox>(TabSheet1, "GroupBox1");
    GroupBox1->setTitle(tr("Objects"));
    auto *objects = new QGridLayout(GroupBox1);
    for (std::size_t i = 0; i < kSwitchBoxes.size(); ++i) {
        QCheckBox *box = platform::Named<QCheckBox>(GroupBox1, kSwitchBoxes[i].name);
        box->setText(tr(kSwitchBoxes[i].caption));
        this->*kSwitchBoxes[i].box = box;
        objects->addWidget(box, static_cast<int>(i % 8), static_cast<int>(i / 8));
        if (kSwitchBoxes[i].click)
            connect(box, &QCheckBox::clicked, this, kSwitchBoxes[i].click);
    }
    connect(ch_pk, &QCheckBox::clicked, this, &Tf_template::CopyChoices);
    ch_DictAsDomain = platform::Named<QCheckBox>(GroupBox1, "ch_DictAsDomain");
    ch_DictAsDomain->setText(tr("Columns name their domain"));
    objects->addWidget(ch_DictAsDomain, 7, 1);
    connect(ch_DictAsDomain, &QCheckBox::clicked, this, &Tf_template::CopyChoices);
    sheet->addWidget(GroupBox1, 0, 0, 2, 1);

    GroupBox2 = platform::Named<QGroupBox>(TabSheet1, "GroupBox2");
    GroupBox2->setTitle(tr("Referential rules"));
    auto *rules = new QFormLayout(GroupBox2);
    for (const RuleBox &rule : kRuleBoxes) {
        QComboBox *box = platform::Named<QComboBox>(GroupBox2, rule.name);
        box->addItems({tr("Declared"), tr("By trigger")});
        this->*rule.box = box;
        rules->addRow(tr(rule.caption), box);
        connect(box, &QComboBox::activated, this, &Tf_template::CopyChoices);
    }
    sheet->addWidget(GroupBox2, 0, 1);

    GroupBox3 = platform::Named<QGroupBox>(TabSheet1, "GroupBox3");
    GroupBox3->setTitle(tr("Result"));
    auto *result = new QFormLayout(GroupBox3);
    ch_TabRemove = platform::Named<QCheckBox>(GroupBox3, "ch_TabRemove");
    ch_TabRemove->setText(tr("Replace tabs by spaces"));
    cb_upper = platform::Named<QComboBox>(GroupBox3, "cb_upper");
    cb_upper->addItems({tr("Unchanged"), tr("Upper case"), tr("Lower case")});
    result->addRow(ch_TabRemove);
    result->addRow(tr("Letter case:"), cb_upper);
    sheet->addWidget(GroupBox3, 1, 1);

    GroupBox4 = platform::Named<QGroupBox>(TabSheet1, "GroupBox4");
    GroupBox4->setTitle(tr("Before generating"));
    auto *check = new QVBoxLayout(GroupBox4);
    ch_kontrola = platform::Named<QCheckBox>(GroupBox4, "ch_kontrola");
    ch_kontrola->setText(tr("Check the model"));
    check->addWidget(ch_kontrola);
    sheet->addWidget(GroupBox4, 2, 0, 1, 2);

    auto *log = new QVBoxLayout(TabSheet2);
    Memo1 = platform::Named<QPlainTextEdit>(TabSheet2, "Memo1");
    Memo1->setReadOnly(true);
    log->addWidget(Memo1);

    auto *Panel2 = platform::Named<QFrame>(this, "Panel2");
    auto *status = new QHBoxLayout(Panel2);
    status->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = platform::Named<QProgressBar>(Panel2, "ProgressBar1");
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setFormat(tr("%v of %m tables"));
    Label1 = platform::Named<QLabel>(Panel2, "Label1");
    status->addWidget(ProgressBar1, 1);
    status->addWidget(Label1);
    top->addWidget(Panel2);

    auto *Panel3 = platform::Named<QFrame>(this, "Panel3");
    auto *buttons = new QHBoxLayout(Panel3);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_gener = platform::NamedButton(Panel3, "b_gener", tr("&Generate"));
    b_stop = platform::NamedButton(Panel3, "b_stop", tr("&Stop"));
    b_view = platform::NamedButton(Panel3, "b_view", tr("&View"));
    b_cancel = platform::NamedButton(Panel3, "b_cancel", tr("&Close"));
    b_help = platform::NamedButton(Panel3, "b_help", tr("&Help"));
    buttons->addStretch();
    for (QPushButton *b : {b_gener, b_stop, b_view, b_cancel, b_help})
        buttons->addWidget(b);
    top->addWidget(Panel3);

    connect(b_gener, &QPushButton::clicked, this, &Tf_template::b_generClick);
    connect(b_stop, &QPushButton::clicked, this, &Tf_template::b_stopClick);
    connect(b_view, &QPushButton::clicked, this, &Tf_template::b_viewClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_template::b_cancelClick);
    connect(sb_file, &QToolButton::clicked, this, &Tf_template::sb_fileClick);
    b_help->setEnabled(false);
}

void Tf_template::FormCreate()
{
    e_file->setText(platform::FromLocal(core::Global().filescript));
    m_generator->OnProgress = [this](TCalc &, const std::string &text) { showMessage(text); };
    m_generator->OnTable = [this](std::size_t done, std::size_t total) { showTables(done, total); };
    loadChoices();
    CopyChoices();
    cb_upper->setCurrentIndex(0);
    b_stop->setEnabled(false);
}

void Tf_template::loadChoices()
{
    const GenerationChoices stored = StoredChoices(m_project);
    e_file->setText(platform::FromLocal(stored.scriptFile));
    for (std::size_t i = 0; i < kSwitchBoxes.size(); ++i)
        (this->*kSwitchBoxes[i].box)->setChecked(stored.switches[i]);
    for (std::size_t i = 0; i < kRuleBoxes.size(); ++i)
        (this->*kRuleBoxes[i].box)->setCurrentIndex(stored.switches[LPARUPDRESTDEKL + i] ? 0 : 1);
    ch_DictAsDomain->setChecked(stored.dictAsDomain);

    const core::TTyp_sady &set = *m_project.typeSet;
    for (std::size_t i = 0; i < kSwitchBoxes.size(); ++i)
        (this->*kSwitchBoxes[i].box)->setEnabled(SwitchChangeable(set, static_cast<GenSwitch>(i)));
    for (std::size_t i = 0; i < kRuleBoxes.size(); ++i)
        (this->*kRuleBoxes[i].box)
            ->setEnabled(SwitchChangeable(set, static_cast<GenSwitch>(LPARUPDRESTDEKL + i)));
    // Columns can only report a domain the set can declare.
    ch_DictAsDomain->setEnabled(SwitchChangeable(set, LDOMAINGENER));
}

GenerationChoices Tf_template::Choices() const
{
    GenerationChoices choices;
    for (std::size_t i = 0; i < kSwitchBoxes.size(); ++i)
        choices.switches[i] = (this->*kSwitchBoxes[i].box)->isChecked();
    for (std::size_t i = 0; i < kRuleBoxes.size(); ++i)
        choices.switches[LPARUPDRESTDEKL + i] = (this->*kRuleBoxes[i].box)->currentIndex() == 0;
    choices.dictAsDomain = ch_DictAsDomain->isChecked();
    choices.removeTabs = ch_TabRemove->isChecked();
    choices.letterCase = static_cast<LetterCase>(std::max(cb_upper->currentIndex(), 0));
    choices.scriptFile = platform::ToLocal(e_file->text());
    choices.utf8 = m_project.typeSet && ScriptInUtf8(*m_project.typeSet);
    return choices;
}

void Tf_template::CopyChoices()
{
    const GenerationChoices choices = Choices();
    m_generator->Switches = choices.switches;
    m_generator->DictAsDomain = choices.dictAsDomain;
    ch_pk->setEnabled(ch_table->isChecked());
}

std::string PathBesideModel(const core::tprojekt &project, const QString &named)
{
    const std::filesystem::path path(platform::ToLocal(named));
    if (path.has_parent_path() || path.empty() || project.fileName.empty())
        return path.string();
    return (std::filesystem::path(project.fileName).parent_path() / path).string();
}

std::string Tf_template::ScriptPath() const
{
    return PathBesideModel(m_project, e_file->text());
}

void Tf_template::setRunning(bool running)
{
    m_running = running;
    for (QWidget *control : std::initializer_list<QWidget *>{b_gener, b_view, b_cancel, GroupBox1, GroupBox2,
                                                             GroupBox3, GroupBox4, e_file, sb_file})
        control->setEnabled(!running);
    b_stop->setEnabled(running);
    if (!running)
        ch_pk->setEnabled(ch_table->isChecked() && SwitchChangeable(*m_project.typeSet, LPKGENER));
}

void Tf_template::processEvents(bool always)
{
    if (!always && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kEventIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void Tf_template::showMessage(const std::string &text)
{
    Memo1->appendPlainText(platform::FromAnsi(text));
    processEvents(true);
}

void Tf_template::showTables(std::size_t done, std::size_t total)
{
    ProgressBar1->setRange(0, static_cast<int>(std::max<std::size_t>(total, 1)));
    ProgressBar1->setValue(static_cast<int>(done));
    processEvents(false);
}

void Tf_template::b_generClick()
{
    if (m_running)
        return;
    CopyChoices();
    Memo1->clear();
    const GenerationChoices choices = Choices();
    if (ch_kontrola->isChecked() && !core::CheckModel(m_project)) {
        ShowTextLines(m_project.errors, this);
        const core::Answer answer = core::reporter().Ask(
            core::MessageKind::Warning, "The model check found problems. Generate the script anyway?",
            core::Buttons::YesNo);
        if (answer != core::Answer::Yes) {
            StoreChoices(m_project, choices);
            return;
        }
    }
    if (run(choices))
        StoreChoices(m_project, choices);
}

bool Tf_template::run(const GenerationChoices &choices)
{
    const std::string file = ScriptPath();
    if (file.empty()) {
        core::ShowError("Name the script file first.");
        return false;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    RunningState running(*this);
    PageControl1->setCurrentWidget(TabSheet2);
    ProgressBar1->setValue(0);
    m_sinceEvents.invalidate();
    try {
        const core::StringList lines = GenerateScript(*m_generator, choices);
        WriteScript(lines, file);
    } catch (const EAbort &) {
        return false;
    } catch (const ECalcError &error) {
        core::ShowError(error.Message);
        return false;
    } catch (const core::FileWriteError &error) {
        core::ShowError(error.what());
        return false;
    }
    Label1->setText(
        QTime(0, 0).addMSecs(static_cast<int>(elapsed.elapsed())).toString(QStringLiteral("HH:mm:ss")));
    return true;
}

void Tf_template::b_stopClick()
{
    if (m_running)
        m_generator->RequestStop(true);
}

void Tf_template::b_viewClick()
{
    ViewFile(platform::FromLocal(ScriptPath()), this,
             Choices().utf8 ? TextEncoding::Utf8 : TextEncoding::CodePage);
}

void Tf_template::b_cancelClick()
{
    reject();
}

void Tf_template::reject()
{
    // Closing during a run would free the generator under it.
    if (!m_running)
        TForm_predek::reject();
}

void Tf_template::sb_fileClick()
{
    SaveDialog1->selectFile(e_file->text());
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        e_file->setText(SaveDialog1->selectedFiles().constFirst());
}

void ShowGenerationWindow(core::tprojekt &project, QWidget *parent)
{
    if (!project.typeSet) {
        core::ShowError("The model has no type set among the definitions; no script can be generated.");
        return;
    }
    std::unique_ptr<Tf_template> window;
    try {
        window = std::make_unique<Tf_template>(project, parent);
    } catch (const ECalcError &error) {
        core::ShowError(error.Message);
        return;
    }
    window->exec();
}

} // namespace veltrix::gen
