/*
 * Builds and runs the window for a model's stamp and its project settings. The constructor creates
 * the widgets, copies the stamp into m_copy and fills the fields, the stamp texts from that copy
 * and the settings straight from the project. readStamp carries the stamp texts back into m_copy;
 * OK uses it before writing stamp and project, and reject uses it to find out whether the stamp
 * was edited. The buttons for storage and foreign-key names change the project immediately, so a
 * later Cancel does not undo them.
 */
#include "editors/razitko.h"

#include "core/projekt.h"
#include "core/reporting.h"
#include "core/tglobal.h"
#include "editors/editor_support.h"
#include "platform/colour.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace veltrix::core;
using veltrix::editors::A;
using veltrix::editors::LinesToText;
using veltrix::editors::Q;
using veltrix::editors::TextToLines;
using veltrix::editors::TRadioGroup;

namespace {

// A day count since 30 December 1899 with the time as fraction, in the user's format.
QString DateTimeText(double days)
{
    // Day 0 is midnight of the base date, so 1.5 becomes 129600000 milliseconds and shows as 31
    // December 1899, 12:00. Rounding rather than truncating keeps a fraction that binary cannot
    // hold exactly from falling one millisecond short and showing the minute before.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const auto milliseconds = static_cast<qint64>(std::llround(days * 86400000.0));
    return QLocale::system().toString(base.addMSecs(milliseconds), QLocale::ShortFormat);
}

// ToRgb delivers red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest byte: 0xFF8000
// gives red 255, green 128, blue 0.
QColor ToQColor(std::int32_t colour)
{
    const std::uint32_t rgb = veltrix::platform::ToRgb(colour);
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// The stored form has red in the lowest byte and blue in the third, the reverse of what ToQColor
// takes apart. Red 255, green 128, blue 0 gives 0x0080FF, which is 33023. Swapping the shifts
// would exchange red and blue in the model.
std::int32_t FromQColor(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The largest value that fits the 8-bit cast in b_okClick; 256 would be stored as 0.
constexpr int kMaxZoom = 255;

} // namespace

// The order matters: showValues writes into widgets that buildForm creates and reads the copy that
// Assign fills. Project and stamp are kept as references and must outlive the window.
Tf_razitko::Tf_razitko(tprojekt &project, TRazitko &stamp, QWidget *parent)
    : TForm_predek(parent), m_project(project), m_stamp(stamp), m_copy(std::make_unique<TRazitko>())
{
    setObjectName("f_razitko");
    setWindowTitle(tr("Model properties"));
    buildForm();
    m_copy->Assign(stamp);
    showValues();
}

// Defaulted here, where TRazitko is a complete type, because the unique_ptr in m_copy has to
// delete it.
Tf_razitko::~Tf_razitko() = default;

void Tf_razitko::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);
    auto page = [this](const char *name, const QString &caption) {
        auto *made = new QWidget(PageControl1);
        made->setObjectName(name);
        PageControl1->addTab(made, caption);
        return made;
    };
    // Running number for the object names of the captions. The lambdas capture it by reference, so
    // setting it later renumbers the captions that follow.
    int label = 1;
    // Adds one captioned line edit to a form. The buddy link makes the letter marked with & in a
    // caption move the focus to its field.
    auto edit = [&label](QWidget *parent, QFormLayout *form, const char *name, const QString &caption) {
        auto *made = new QLineEdit(parent);
        made->setObjectName(name);
        auto *text = new QLabel(caption, parent);
        text->setObjectName(QStringLiteral("Label%1").arg(label++));
        text->setBuddy(made);
        form->addRow(text, made);
        return made;
    };

    QWidget *stampPage = page("TabSheet1", tr("&Stamp"));
    auto *stampForm = new QFormLayout(stampPage);
    e_projekt = edit(stampPage, stampForm, "e_projekt", tr("Project:"));
    e_model = edit(stampPage, stampForm, "e_model", tr("Model:"));
    e_autor = edit(stampPage, stampForm, "e_autor", tr("Author:"));
    e_firma = edit(stampPage, stampForm, "e_firma", tr("Company:"));
    e_verze = edit(stampPage, stampForm, "e_verze", tr("Version:"));
    e_created = edit(stampPage, stampForm, "e_created", tr("Created:"));
    e_modified = edit(stampPage, stampForm, "e_modified", tr("Modified:"));
    e_platforma = edit(stampPage, stampForm, "e_platforma", tr("Platform:"));
    // These three are for display: readStamp does not read them back, so their formatted text
    // cannot alter the stored dates.
    for (QLineEdit *shownOnly : {e_created, e_modified, e_platforma}) {
        shownOnly->setReadOnly(true);
        veltrix::editors::ShowInFormColour(shownOnly, true);
    }
    // This limits what can be typed; readStamp still passes each of these texts through CutName.
    for (QLineEdit *name : {e_projekt, e_model, e_autor, e_firma, e_verze})
        name->setMaxLength(static_cast<int>(kMaxNameLength));

    QWidget *notesPage = page("TabSheet2", tr("&Notes"));
    m_poznamka = new QPlainTextEdit(notesPage);
    m_poznamka->setObjectName("m_poznamka");
    (new QVBoxLayout(notesPage))->addWidget(m_poznamka);

    QWidget *displayPage = page("TabSheet3", tr("&Display"));
    auto *displayLayout = new QVBoxLayout(displayPage);
    // The position of an item is the number kept in displayDepth, so "All keys" is 2. Reordering
    // the list would change the meaning of values that projects already hold.
    ch_typ_zobrazeni = new TRadioGroup(
        tr("Show"), {tr("Names only"), tr("Primary keys"), tr("All keys"), tr("All attributes")},
        displayPage);
    ch_typ_zobrazeni->setObjectName("ch_typ_zobrazeni");
    displayLayout->addWidget(ch_typ_zobrazeni);
    GroupBox1 = new QGroupBox(tr("Defaults"), displayPage);
    GroupBox1->setObjectName("GroupBox1");
    auto *defaults = new QFormLayout(GroupBox1);
    // The eight fields of the first page used Label1 to Label8. Colour and zoom take 9 and 10
    // here, and the foreign-key caption takes 11.
    label = 9;
    auto labelled = [&](QWidget *field, const QString &caption) {
        auto *text = new QLabel(caption, GroupBox1);
        text->setObjectName(QStringLiteral("Label%1").arg(label++));
        text->setBuddy(field);
        defaults->addRow(text, field);
    };
    p_color = new QPushButton(GroupBox1);
    p_color->setObjectName("p_color");
    // A flat button leaves its background unpainted in most styles, so the automatic fill is what
    // makes the palette colour from SetPanelColour visible.
    p_color->setAutoFillBackground(true);
    p_color->setFlat(true);
    labelled(p_color, tr("Colour:"));
    se_zoom = new QSpinBox(GroupBox1);
    se_zoom->setObjectName("se_zoom");
    // Wider than the model can keep, so that a too large zoom is told, not silently cut.
    se_zoom->setRange(0, 1000);
    labelled(se_zoom, tr("Zoom:"));
    auto check = [&](const char *name, const QString &caption) {
        auto *made = new QCheckBox(caption, GroupBox1);
        made->setObjectName(name);
        defaults->addRow(made);
        return made;
    };
    ch_shadowed = check("ch_shadowed", tr("S&hadows"));
    ch_fullrolename = check("ch_fullrolename", tr("&Full role names"));
    ch_fyz_pohled = check("ch_fyz_pohled", tr("&Physical view"));
    e_relfname = new QLineEdit(GroupBox1);
    e_relfname->setObjectName("e_relfname");
    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(tr("All relations..."));
    // This row is put together by hand because labelled() takes a single field, while here an edit
    // and a button share one caption.
    auto *fkRow = new QHBoxLayout;
    fkRow->addWidget(e_relfname);
    fkRow->addWidget(SpeedButton1);
    auto *fkLabel = new QLabel(tr("Foreign-key name:"), GroupBox1);
    fkLabel->setObjectName(QStringLiteral("Label%1").arg(label++));
    defaults->addRow(fkLabel, fkRow);
    displayLayout->addWidget(GroupBox1);

    QWidget *storagePage = page("TabSheet4", tr("S&torage"));
    auto *storageLayout = new QVBoxLayout(storagePage);
    m_storage = new QPlainTextEdit(storagePage);
    m_storage->setObjectName("m_storage");
    veltrix::editors::PrepareSqlEditor(m_storage);
    b_setstorage = new QPushButton(tr("Give to &all entities..."), storagePage);
    b_setstorage->setObjectName("b_setstorage");
    storageLayout->addWidget(m_storage);
    storageLayout->addWidget(b_setstorage);

    QWidget *rulesPage = page("TabSheet5", tr("&Rules"));
    auto *rulesForm = new QFormLayout(rulesPage);
    // Skips 12: the synchronisation caption becomes Label13 and the three rule fields, made by the
    // same edit lambda, Label14 to Label16.
    label = 13;
    c_synchronizace = new QComboBox(rulesPage);
    c_synchronizace->setObjectName("c_synchronizace");
    // As with the display depth, the item position is the stored value: synchronisationMode runs
    // from 0 to 2 in this order.
    c_synchronizace->addItems({tr("Migrated texts follow the parent"), tr("Texts changed in the child stay"),
                               tr("Migrated texts are independent")});
    auto *syncLabel = new QLabel(tr("Synchronisation:"), rulesPage);
    syncLabel->setObjectName(QStringLiteral("Label%1").arg(label++));
    rulesForm->addRow(syncLabel, c_synchronizace);
    e_ruletablename = edit(rulesPage, rulesForm, "e_ruletablename", tr("Table names:"));
    e_rulecolname = edit(rulesPage, rulesForm, "e_rulecolname", tr("Column names:"));
    e_ruledictname = edit(rulesPage, rulesForm, "e_ruledictname", tr("Domain names:"));
    b_ruleDefault = new QPushButton(tr("&Defaults"), rulesPage);
    b_ruleDefault->setObjectName("b_ruleDefault");
    rulesForm->addRow(b_ruleDefault);

    // Created once and owned by the window; p_colorClick reuses it for each choice.
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setObjectName("ColorDialog1");

    const auto buttons = veltrix::editors::AddDialogButtons(this);
    b_ok = buttons.ok;
    b_cancel = buttons.cancel;
    b_help = buttons.help;
    layout->addWidget(buttons.box);

    connect(p_color, &QPushButton::clicked, this, &Tf_razitko::p_colorClick);
    connect(b_ruleDefault, &QPushButton::clicked, this, &Tf_razitko::b_ruleDefaultClick);
    connect(b_setstorage, &QPushButton::clicked, this, &Tf_razitko::b_setstorageClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tf_razitko::SpeedButton1Click);
    connect(b_ok, &QPushButton::clicked, this, &Tf_razitko::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tf_razitko::b_cancelClick);
}

void Tf_razitko::showValues()
{
    const TRazitko &copy = *m_copy;
    e_projekt->setText(Q(copy.ProjectName));
    e_model->setText(Q(copy.ModelName));
    e_autor->setText(Q(copy.Author));
    e_firma->setText(Q(copy.Company));
    e_verze->setText(Q(copy.Version));
    e_created->setText(DateTimeText(copy.Created));
    e_modified->setText(DateTimeText(copy.Modified));
    m_poznamka->setPlainText(LinesToText(copy.Notes));
    m_storage->setPlainText(LinesToText(copy.DefaultStorage));
    // A project may have no type set, in which case the platform field stays empty.
    e_platforma->setText(m_project.typeSet ? Q(m_project.typeSet->Name) : QString());

    // A mode outside the list leaves the combo without a selection, index -1, and b_okClick then
    // keeps the project's value as it was.
    c_synchronizace->setCurrentIndex(m_project.synchronisationMode);
    SetPanelColour(m_project.colour);
    ch_shadowed->setChecked(m_project.shadowed);
    ch_fullrolename->setChecked(m_project.fullRoleNames);
    ch_fyz_pohled->setChecked(m_project.physicalView);
    se_zoom->setValue(m_project.zoom);
    ch_typ_zobrazeni->SetItemIndex(m_project.displayDepth);
    e_relfname->setText(Q(m_project.fkNameRule));
    e_ruletablename->setText(Q(m_project.tableNameRule));
    e_rulecolname->setText(Q(m_project.columnNameRule));
    e_ruledictname->setText(Q(m_project.domainNameRule));
}

// m_colour is the value that OK saves; the palette just displays it. Keeping the number as given
// means that a colour the user does not touch goes back to the project unchanged, without a round
// trip through QColor. Both roles are set so that the button shows the colour whichever one fills
// its background.
void Tf_razitko::SetPanelColour(std::int32_t colour)
{
    m_colour = colour;
    QPalette palette = p_color->palette();
    palette.setColor(QPalette::Button, ToQColor(colour));
    palette.setColor(QPalette::Window, ToQColor(colour));
    p_color->setPalette(palette);
}

// The dialog opens on the current colour, and leaving it without accepting changes nothing. An
// accepted colour waits in m_colour until OK.
void Tf_razitko::p_colorClick()
{
    ColorDialog1->setCurrentColor(ToQColor(m_colour));
    if (ColorDialog1->exec() == QDialog::Accepted)
        SetPanelColour(FromQColor(ColorDialog1->selectedColor()));
}

// Fills the three rule fields from the global settings. The project takes them over on OK, so
// Cancel still drops them; the foreign-key name rule on the display page is not reset.
void Tf_razitko::b_ruleDefaultClick()
{
    const tglobal &settings = Global();
    e_ruletablename->setText(Q(settings.ruletablename));
    e_rulecolname->setText(Q(settings.rulecolname));
    e_ruledictname->setText(Q(settings.ruledictname));
}

// Hands out the text as it stands in the editor now, even if it has not been confirmed as the
// model's default storage.
void Tf_razitko::b_setstorageClick()
{
    m_project.SetStorageForAll(TextToLines(m_storage->toPlainText()));
}

// Like the storage button, this uses the field's current text, not the rule last saved in the
// project.
void Tf_razitko::SpeedButton1Click()
{
    m_project.SetFkNameForAll(A(e_relfname->text()));
}

// Moves the editable stamp fields into m_copy and leaves m_stamp alone. Created and Modified keep
// the values that Assign gave them, as they cannot be edited here.
void Tf_razitko::readStamp()
{
    TRazitko &copy = *m_copy;
    copy.ProjectName = CutName(A(e_projekt->text()));
    copy.ModelName = CutName(A(e_model->text()));
    copy.Author = CutName(A(e_autor->text()));
    copy.Company = CutName(A(e_firma->text()));
    copy.Version = CutName(A(e_verze->text()));
    copy.Notes = TextToLines(m_poznamka->toPlainText());
    copy.DefaultStorage = TextToLines(m_storage->toPlainText());
}

void Tf_razitko::b_okClick()
{
    // Checked before anything is written, so a refusal leaves stamp and project as they were and
    // the window open. A zoom of 300 is reported with 255 as the largest.
    if (se_zoom->value() > kMaxZoom) {
        ShowError("The zoom " + std::to_string(se_zoom->value()) + " is out of range: the largest is " +
                  std::to_string(kMaxZoom) + ".");
        return;
    }
    readStamp();
    // Index -1 means no selection; cast to 8 bits it would be stored as 255. The display depth
    // below is guarded for the same reason.
    if (c_synchronizace->currentIndex() >= 0)
        m_project.synchronisationMode = static_cast<std::uint8_t>(c_synchronizace->currentIndex());
    m_project.colour = m_colour;
    m_project.shadowed = ch_shadowed->isChecked();
    m_project.fullRoleNames = ch_fullrolename->isChecked();
    m_project.physicalView = ch_fyz_pohled->isChecked();
    // The check at the top has limited the value to 255 and the spin box does not go below 0, so
    // the cast loses nothing.
    m_project.zoom = static_cast<std::uint8_t>(se_zoom->value());
    if (ch_typ_zobrazeni->ItemIndex() >= 0)
        m_project.displayDepth = static_cast<std::uint8_t>(ch_typ_zobrazeni->ItemIndex());
    m_project.fkNameRule = A(e_relfname->text());
    m_project.tableNameRule = A(e_ruletablename->text());
    m_project.columnNameRule = A(e_rulecolname->text());
    m_project.domainNameRule = A(e_ruledictname->text());
    // The copy already holds the fields read by readStamp above, so stamp and project settings
    // change together in this one pass.
    m_stamp.Assign(*m_copy);
    m_project.changed = true;
    m_confirmed = true;
    accept();
}

// Goes through the overridden reject(), so the button asks the same question as any other way that
// ends in reject().
void Tf_razitko::b_cancelClick()
{
    reject();
}

// Brings m_copy up to date first, since edits live in the widgets until then and SameAs would miss
// them. If the user chooses to stay, nothing is lost: the fields keep their contents and are read
// again next time.
void Tf_razitko::reject()
{
    readStamp();
    if (!veltrix::editors::MayDiscard(!m_copy->SameAs(m_stamp)))
        return;
    TForm_predek::reject();
}
