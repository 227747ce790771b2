/*
 * Lets the user edit the program's settings in a tabbed window and saves them on confirmation. The
 * constructor builds the controls and then fills them from the shared tglobal. From there on,
 * changes live only in the controls and in three colour members. OK copies them back into tglobal
 * and writes the settings file, while Cancel closes the window and leaves both alone. The two copy
 * methods mirror each other, so a new setting needs a control, a row on a page and a line in each
 * of them.
 */
#include "shell/config.h"

#include "core/inifile.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "platform/local_text.h"
#include "platform/qt_colour.h"
#include "platform/ui/browse_folder.h"
#include "shell/help.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using veltrix::platform::FromAnsi;
using veltrix::platform::FromLocal;
using veltrix::platform::ToAnsi;
using veltrix::platform::ToLocal;

namespace {

// The position is the list item and the value is the stored code. The order must match parentRules
// in BuildControls: code 3 stands at position 2, which is shown as Cascade, and code 1 at position
// 3, shown as Set null.
constexpr std::uint8_t kParentRuleCodes[] = {0, 2, 3, 1, 4};

// Hands the widget back with its own type, so that creating, naming and assigning it fit in one
// expression.
template <typename T> T *Named(T *widget, const char *name)
{
    widget->setObjectName(name);
    return widget;
}

// A save dialog accepts a name that does not exist yet, while an open dialog insists on an
// existing file. The parent owns the dialog.
QFileDialog *FileDialog(QWidget *parent, const char *name, const QString &title, QFileDialog::AcceptMode mode)
{
    auto *dialog = Named(new QFileDialog(parent, title), name);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

} // namespace

// BuildControls has to run first, because the control pointers have no value until then and the
// lines after it use them. The settings are read into the controls only here, so a window shown
// again after Cancel would still hold the abandoned edits.
Tf_config::Tf_config(veltrix::core::tglobal &settings, QWidget *parent)
    : TForm_predek(parent), m_settings(settings)
{
    setObjectName("Tf_config");
    setWindowTitle(tr("Settings"));
    setMinimumWidth(640);
    BuildControls();
    save_script->setWindowTitle(tr("Default script file"));
    Save_report->setWindowTitle(tr("Default report file"));
    CopySettingsToControls();
}

// Searches the table for the code. A code that is not in it gives item 0, None, and confirming the
// window then stores 0.
int Tf_config::ParentRuleItem(std::uint8_t code)
{
    for (int item = 0; item < 5; ++item)
        if (kParentRuleCodes[item] == code)
            return item;
    return 0;
}

// The range check also covers -1, the index of a list with no selection, which gives code 0.
std::uint8_t Tf_config::ParentRuleCode(int item)
{
    return item >= 0 && item < 5 ? kParentRuleCodes[item] : 0;
}

// Only code 2 is shown as Restrict. Any other code is shown as None and is stored as 0 when the
// user confirms.
int Tf_config::ChildRuleItem(std::uint8_t code)
{
    return code == 2 ? 1 : 0;
}

std::uint8_t Tf_config::ChildRuleCode(int item)
{
    return item == 1 ? 2 : 0;
}

// Creates the controls first and lays them out on the pages afterwards. The controls start as
// children of the window; adding them to a form moves them to that page, so the tab order of
// creation and the place on screen are independent of each other.
void Tf_config::BuildControls()
{
    auto check = [this](const char *name, const QString &text) {
        return Named(new QCheckBox(text, this), name);
    };
    auto edit = [this](const char *name) { return Named(new QLineEdit(this), name); };
    auto combo = [this](const char *name, const QStringList &items) {
        auto *box = Named(new QComboBox(this), name);
        box->addItems(items);
        return box;
    };
    // A label has no click signal. The event filter installed here passes its mouse events to
    // eventFilter, which must know each such label by its pointer; a new panel needs a branch
    // there too.
    auto panel = [this](const char *name) {
        auto *label = Named(new QLabel(this), name);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumSize(80, 22);
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        return label;
    };
    // An edit with its "..." button beside it.
    auto withButton = [this](QLineEdit *field, const char *buttonName, void (Tf_config::*slot)()) {
        // The layout takes the field over into the row, so callers add the returned row to the
        // form and not the field itself.
        auto *row = new QWidget(this);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *button = Named(new QToolButton(row), buttonName);
        button->setText("...");
        connect(button, &QToolButton::clicked, this, slot);
        layout->addWidget(field);
        layout->addWidget(button);
        return row;
    };

    ch_tracking = check("ch_tracking", tr("Scroll while the scroll bar is dragged"));
    ch_delphistyle = check("ch_delphistyle", tr("Return to the pointer after placing an object"));
    ch_pagevisible = check("ch_pagevisible", tr("Show page boundaries"));
    ch_printcolor = check("ch_printcolor", tr("Print in colour"));
    ch_toolbar = check("ch_toolbar", tr("Show the tool bar"));
    ch_paleta = check("ch_paleta", tr("Show the tool palette"));
    ch_lockfiles = check("ch_lockfiles", tr("Lock model files while they are open"));
    ch_HighLightEnabled = check("ch_HighLightEnabled", tr("Highlight SQL syntax"));

    // For this list, c_typ_editoru and c_synchronizace the item's index is the stored value
    // itself. Inserting or reordering items would change the meaning of settings already saved.
    c_typ_zobrazeni = combo("c_typ_zobrazeni",
                            {tr("Entity names"), tr("Primary keys"), tr("All keys"), tr("All attributes")});
    c_typ_editoru = combo("c_typ_editoru",
                          {tr("Built-in SQL editor"), tr("External editor"), tr("Program of the file type")});
    // These five texts follow the order of kParentRuleCodes, not the order of the codes. Change
    // both together.
    const QStringList parentRules = {tr("None"), tr("Restrict"), tr("Cascade"), tr("Set null"),
                                     tr("Set default")};
    c_par_upd = combo("c_par_upd", parentRules);
    c_par_del = combo("c_par_del", parentRules);
    // The child lists have just two items, and ChildRuleItem and ChildRuleCode translate between
    // them and the codes 0 and 2.
    c_ch_ins = combo("c_ch_ins", {tr("None"), tr("Restrict")});
    c_ch_upd = combo("c_ch_upd", {tr("None"), tr("Restrict")});
    c_synchronizace =
        combo("c_synchronizace", {tr("Always copy from the parent"),
                                  tr("Copy values the user has not changed"), tr("Never copy")});

    panel_color = panel("panel_color");
    p_comment = panel("p_comment");
    p_string = panel("p_string");
    p_font = panel("p_font");
    p_comment->setText(tr("/* comment */"));
    p_string->setText(tr("'string'"));

    // The spin box clamps what it is given: a stored zoom of 5 is shown as 10, and confirming
    // writes 10 back.
    e_zoom = Named(new QSpinBox(this), "e_zoom");
    e_zoom->setRange(10, 255);
    e_zoom->setSuffix(" %");

    e_project_directory = edit("e_project_directory");
    e_defs_directory = edit("e_defs_directory");
    e_path_script = edit("e_path_script");
    e_path_report = edit("e_path_report");
    e_path_bmp = edit("e_path_bmp");
    e_file_galer = edit("e_file_galer");
    e_ext_editor = edit("e_ext_editor");
    e_uzivatel = edit("e_uzivatel");
    e_firma = edit("e_firma");
    e_ruletablename = edit("e_ruletablename");
    e_rulecolname = edit("e_rulecolname");
    e_ruledictname = edit("e_ruledictname");

    // The dialogs are created once and reused for each pick, as children of the window that go
    // away with it.
    ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
    FontDialog1 = Named(new QFontDialog(this), "FontDialog1");
    OpenDialog1 = FileDialog(this, "OpenDialog1", tr("Type-set definitions file"), QFileDialog::AcceptOpen);
    OpenDialog1->setNameFilters({tr("Definitions (*.dfa)"), tr("All files (*)")});
    OpenDialog2 = FileDialog(this, "OpenDialog2", tr("External editor"), QFileDialog::AcceptOpen);
    OpenDialog3 = FileDialog(this, "OpenDialog3", tr("Gallery file"), QFileDialog::AcceptOpen);
    OpenDialog3->setNameFilters({tr("Galleries (*.dfg)"), tr("All files (*)")});
    // The titles of the two save dialogs are left empty here and set by the constructor.
    save_script = FileDialog(this, "save_script", {}, QFileDialog::AcceptSave);
    Save_report = FileDialog(this, "Save_report", {}, QFileDialog::AcceptSave);
    BrowseFolderDialog1 = new TBrowseFolderDialog(this);
    BrowseFolderDialog1->setObjectName("BrowseFolderDialog1");

    auto *pages = Named(new QTabWidget(this), "PageControl1");

    // The pages are created without a parent; addTab makes the tab widget their owner.
    auto *desktop = new QWidget;
    auto *desktopForm = new QFormLayout(desktop);
    for (QCheckBox *box : {ch_tracking, ch_delphistyle, ch_pagevisible, ch_printcolor, ch_toolbar, ch_paleta})
        desktopForm->addRow(box);
    desktopForm->addRow(tr("Display of new models:"), c_typ_zobrazeni);
    desktopForm->addRow(tr("Diagram colour:"), panel_color);
    desktopForm->addRow(tr("Zoom of new models:"), e_zoom);
    pages->addTab(desktop, tr("Desktop"));

    auto *files = new QWidget;
    auto *filesForm = new QFormLayout(files);
    filesForm->addRow(tr("Project folder:"),
                      withButton(e_project_directory, "SpeedButton1", &Tf_config::SpeedButton1Click));
    filesForm->addRow(tr("Type-set definitions:"),
                      withButton(e_defs_directory, "SpeedButton2", &Tf_config::SpeedButton2Click));
    filesForm->addRow(tr("Script file:"),
                      withButton(e_path_script, "SpeedButton4", &Tf_config::SpeedButton4Click));
    filesForm->addRow(tr("Report file:"),
                      withButton(e_path_report, "SpeedButton5", &Tf_config::SpeedButton5Click));
    filesForm->addRow(tr("Bitmap folder:"),
                      withButton(e_path_bmp, "SpeedButton6", &Tf_config::SpeedButton6Click));
    filesForm->addRow(tr("Gallery file:"),
                      withButton(e_file_galer, "SpeedButton7", &Tf_config::SpeedButton7Click));
    filesForm->addRow(ch_lockfiles);
    pages->addTab(files, tr("Files"));

    auto *integrity = new QWidget;
    auto *integrityForm = new QFormLayout(integrity);
    integrityForm->addRow(tr("Parent update:"), c_par_upd);
    integrityForm->addRow(tr("Parent delete:"), c_par_del);
    integrityForm->addRow(tr("Child insert:"), c_ch_ins);
    integrityForm->addRow(tr("Child update:"), c_ch_upd);
    integrityForm->addRow(tr("Migrated attributes:"), c_synchronizace);
    pages->addTab(integrity, tr("Integrity"));

    auto *editor = new QWidget;
    auto *editorForm = new QFormLayout(editor);
    editorForm->addRow(tr("Open scripts in:"), c_typ_editoru);
    editorForm->addRow(tr("External editor:"),
                       withButton(e_ext_editor, "SpeedButton3", &Tf_config::SpeedButton3Click));
    editorForm->addRow(ch_HighLightEnabled);
    editorForm->addRow(tr("Comments:"), p_comment);
    editorForm->addRow(tr("Strings:"), p_string);
    editorForm->addRow(tr("Editor font:"), p_font);
    pages->addTab(editor, tr("SQL editor"));

    auto *names = new QWidget;
    auto *namesForm = new QFormLayout(names);
    namesForm->addRow(tr("User:"), e_uzivatel);
    namesForm->addRow(tr("Company:"), e_firma);
    namesForm->addRow(tr("Table names:"), e_ruletablename);
    namesForm->addRow(tr("Column names:"), e_rulecolname);
    namesForm->addRow(tr("Domain names:"), e_ruledictname);
    auto *defaults = Named(new QPushButton(tr("Default rules"), names), "b_default");
    connect(defaults, &QPushButton::clicked, this, &Tf_config::b_defaultClick);
    namesForm->addRow(defaults);
    pages->addTab(names, tr("User and names"));

    // The buttons are connected one by one to their own slots. OK must run b_okClick, which saves
    // before it closes the window; connecting the box's accepted signal straight to accept would
    // lose the changes.
    auto *buttons = new QDialogButtonBox(this);
    connect(Named(buttons->addButton(QDialogButtonBox::Ok), "b_ok"), &QPushButton::clicked, this,
            &Tf_config::b_okClick);
    connect(Named(buttons->addButton(QDialogButtonBox::Cancel), "b_cancel"), &QPushButton::clicked, this,
            &Tf_config::b_cancelClick);
    connect(Named(buttons->addButton(QDialogButtonBox::Help), "b_help"), &QPushButton::clicked, this,
            &Tf_config::b_helpClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}

// With asText the colour is applied to the sample text of the label, as for comments and strings;
// otherwise it fills the label. The style sheet only shows the colour, and the value to be saved
// stays in the member.
void Tf_config::ShowPanelColour(QLabel *panel, veltrix::platform::Colour colour, bool asText)
{
    const QString name = veltrix::platform::ToQColor(colour).name();
    panel->setStyleSheet(asText ? QString("color: %1;").arg(name)
                                : QString("background-color: %1;").arg(name));
}

// Fills each control from the settings. Paths are converted with FromLocal and other texts with
// FromAnsi, and CopyControlsToSettings has to use the opposite function for the same field.
void Tf_config::CopySettingsToControls()
{
    const auto &s = m_settings;
    ch_tracking->setChecked(s.tracking);
    ch_delphistyle->setChecked(s.delphistyle);
    ch_pagevisible->setChecked(s.pagevisible);
    ch_printcolor->setChecked(s.printcolor);
    ch_toolbar->setChecked(s.toolbar1);
    ch_paleta->setChecked(s.toolbar2);
    // A stored value beyond the list selects no item: with four items, 3 shows the last one and 4
    // gives -1. The same is done for the editor and synchronisation lists.
    c_typ_zobrazeni->setCurrentIndex(s.whatview < c_typ_zobrazeni->count() ? s.whatview : -1);
    // The colour is kept as a copy, so that picking another one does not reach the settings before
    // OK.
    m_defaultColour = s.defaultcolor;
    ShowPanelColour(panel_color, m_defaultColour, false);
    e_zoom->setValue(s.zoom);
    e_project_directory->setText(FromLocal(s.files));
    e_defs_directory->setText(FromLocal(s.filedef));
    e_path_script->setText(FromLocal(s.filescript));
    e_path_report->setText(FromLocal(s.filereport));
    e_path_bmp->setText(FromLocal(s.bitmaps));
    e_file_galer->setText(FromLocal(s.filegaller));
    ch_lockfiles->setChecked(s.LockFiles);
    c_typ_editoru->setCurrentIndex(s.edit <= 2 ? s.edit : -1);
    e_ext_editor->setText(FromLocal(s.extedit));
    c_par_upd->setCurrentIndex(ParentRuleItem(s.parent_update));
    c_par_del->setCurrentIndex(ParentRuleItem(s.parent_delete));
    c_ch_ins->setCurrentIndex(ChildRuleItem(s.child_insert));
    c_ch_upd->setCurrentIndex(ChildRuleItem(s.child_update));
    e_uzivatel->setText(FromAnsi(s.username));
    e_firma->setText(FromAnsi(s.company));
    c_synchronizace->setCurrentIndex(s.synchronAtr < c_synchronizace->count() ? s.synchronAtr : -1);
    e_ruletablename->setText(FromAnsi(s.ruletablename));
    e_rulecolname->setText(FromAnsi(s.rulecolname));
    e_ruledictname->setText(FromAnsi(s.ruledictname));
    ch_HighLightEnabled->setChecked(s.HighLight);
    m_commentColour = s.ColorComment;
    m_stringColour = s.ColorString;
    ShowPanelColour(p_comment, m_commentColour, true);
    ShowPanelColour(p_string, m_stringColour, true);
    QFont font(FromAnsi(s.EditorFontName));
    // QFont needs a point size above zero, so a stored size of 0 is drawn at 10 points. The
    // label's font is what gets saved, so confirming stores 10.
    font.setPointSize(s.EditorFontSize > 0 ? s.EditorFontSize : 10);
    p_font->setFont(font);
    p_font->setText(QString("%1, %2").arg(FromAnsi(s.EditorFontName)).arg(s.EditorFontSize));
}

// Overwrites the settings in memory with what the window shows, whether or not the user changed
// it. Nothing is validated here, and the settings file is not touched.
void Tf_config::CopyControlsToSettings()
{
    auto &s = m_settings;
    s.tracking = ch_tracking->isChecked();
    s.delphistyle = ch_delphistyle->isChecked();
    s.pagevisible = ch_pagevisible->isChecked();
    s.printcolor = ch_printcolor->isChecked();
    s.toolbar1 = ch_toolbar->isChecked();
    s.toolbar2 = ch_paleta->isChecked();
    // A list showing no item (a stored value it does not know) leaves its setting alone.
    if (c_typ_zobrazeni->currentIndex() >= 0)
        s.whatview = static_cast<std::uint8_t>(c_typ_zobrazeni->currentIndex());
    s.defaultcolor = m_defaultColour;
    s.zoom = e_zoom->value();
    s.files = ToLocal(e_project_directory->text());
    s.filedef = ToLocal(e_defs_directory->text());
    s.filescript = ToLocal(e_path_script->text());
    s.filereport = ToLocal(e_path_report->text());
    s.bitmaps = ToLocal(e_path_bmp->text());
    s.filegaller = ToLocal(e_file_galer->text());
    s.LockFiles = ch_lockfiles->isChecked();
    if (c_typ_editoru->currentIndex() >= 0)
        s.edit = static_cast<std::uint8_t>(c_typ_editoru->currentIndex());
    s.extedit = ToLocal(e_ext_editor->text());
    // The list index is not the code: item 1, Restrict, becomes 2 and item 3, Set null, becomes 1.
    s.parent_update = ParentRuleCode(c_par_upd->currentIndex());
    s.parent_delete = ParentRuleCode(c_par_del->currentIndex());
    s.child_insert = ChildRuleCode(c_ch_ins->currentIndex());
    s.child_update = ChildRuleCode(c_ch_upd->currentIndex());
    s.username = ToAnsi(e_uzivatel->text());
    s.company = ToAnsi(e_firma->text());
    if (c_synchronizace->currentIndex() >= 0)
        s.synchronAtr = static_cast<std::uint8_t>(c_synchronizace->currentIndex());
    s.ruletablename = ToAnsi(e_ruletablename->text());
    s.rulecolname = ToAnsi(e_rulecolname->text());
    s.ruledictname = ToAnsi(e_ruledictname->text());
    s.HighLight = ch_HighLightEnabled->isChecked();
    s.ColorComment = m_commentColour;
    s.ColorString = m_stringColour;
    // The font of the p_font label holds the user's choice, as no member does. The label's text is
    // only for display and is not read back.
    s.EditorFontName = ToAnsi(p_font->font().family());
    s.EditorFontSize = p_font->font().pointSize();
}

// The settings are copied before the write, because WriteSettings saves what tglobal holds. A
// failed write reported as IniError does not keep the window open: accept still runs after the
// message.
void Tf_config::b_okClick()
{
    CopyControlsToSettings();
    try {
        m_settings.WriteSettings();
    } catch (const veltrix::core::IniError &error) {
        // The settings stay in effect for this run; the user learns they were not kept.
        veltrix::core::ShowError(error.what());
    }
    accept();
}

// Needs no undoing, as edits have not reached the settings by this time.
void Tf_config::b_cancelClick()
{
    reject();
}

// Changes only the three edits. The default rules take effect when the user confirms, and Cancel
// still drops them.
void Tf_config::b_defaultClick()
{
    e_ruletablename->setText("%entname%");
    e_rulecolname->setText("%atrname%");
    e_ruledictname->setText("%dictname%");
}

void Tf_config::b_helpClick()
{
    veltrix::shell::ShowUserGuide("settings");
}

// The colour argument is a reference to one of the colour members, so the choice lasts until OK
// copies it. When the dialog is cancelled, neither the member nor the label changes.
void Tf_config::PickColour(QLabel *panel, veltrix::platform::Colour &colour, bool asText)
{
    ColorDialog1->setCurrentColor(veltrix::platform::ToQColor(colour));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    colour = veltrix::platform::FromQColor(ColorDialog1->selectedColor());
    ShowPanelColour(panel, colour, asText);
}

void Tf_config::panel_colorClick()
{
    PickColour(panel_color, m_defaultColour, false);
}
void Tf_config::p_commentClick()
{
    PickColour(p_comment, m_commentColour, true);
}
void Tf_config::p_stringClick()
{
    PickColour(p_string, m_stringColour, true);
}

// The dialog starts from the label's font, so choosing again continues from the last choice and
// not from the stored one. Cancelling leaves the label as it was.
void Tf_config::p_fontClick()
{
    FontDialog1->setCurrentFont(p_font->font());
    if (FontDialog1->exec() != QDialog::Accepted)
        return;
    const QFont font = FontDialog1->selectedFont();
    p_font->setFont(font);
    p_font->setText(QString("%1, %2").arg(font.family()).arg(font.pointSize()));
}

// The dialog starts at the file already in the edit. An empty edit is skipped, which leaves the
// dialog with its own selection. The edit changes only when the user confirms and a file is
// selected.
void Tf_config::PickFile(QFileDialog *dialog, QLineEdit *edit)
{
    if (!edit->text().isEmpty())
        dialog->selectFile(edit->text());
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        edit->setText(dialog->selectedFiles().constFirst());
}

// The dialog's path serves both ways: it is set as the starting folder and read back as the
// result. The edit keeps its text unless Execute returns true.
void Tf_config::PickFolder(QLineEdit *edit)
{
    BrowseFolderDialog1->path = edit->text();
    if (BrowseFolderDialog1->Execute())
        edit->setText(BrowseFolderDialog1->path);
}

void Tf_config::SpeedButton1Click()
{
    PickFolder(e_project_directory);
}
// In spite of its name, e_defs_directory holds the path of a definitions file, so a file dialog is
// used and not the folder dialog.
void Tf_config::SpeedButton2Click()
{
    PickFile(OpenDialog1, e_defs_directory);
}
void Tf_config::SpeedButton3Click()
{
    PickFile(OpenDialog2, e_ext_editor);
}
// The script file need not exist yet, so this uses a save dialog, as the report file does. Only
// the name is taken; nothing is written to it here.
void Tf_config::SpeedButton4Click()
{
    PickFile(save_script, e_path_script);
}
void Tf_config::SpeedButton5Click()
{
    PickFile(Save_report, e_path_report);
}
void Tf_config::SpeedButton6Click()
{
    PickFolder(e_path_bmp);
}
void Tf_config::SpeedButton7Click()
{
    PickFile(OpenDialog3, e_file_galer);
}

// Turns the release of the left button over a panel into that panel's click method. The event type
// is tested before the cast, since only a mouse event may be read as QMouseEvent. The event is not
// swallowed: it goes on to the base class, but only after the dialog opened by the click has
// closed.
bool Tf_config::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == panel_color)
            panel_colorClick();
        else if (watched == p_comment)
            p_commentClick();
        else if (watched == p_string)
            p_stringClick();
        else if (watched == p_font)
            p_fontClick();
    }
    return TForm_predek::eventFilter(watched, event);
}
