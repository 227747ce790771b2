/*
 * Edits one domain on a working copy, m_copy, and assigns it to the real item only when OK passes
 * all its checks. The constructor fills the fields from the copy, FieldsToCopy carries them back,
 * and both OK and Cancel start with that step. Length and decimals are remembered per type in two
 * vectors that run parallel to the entries of C_type, with m_typeIndex naming the entry the fields
 * now belong to. The physical name can be derived from the name, either on leaving the name field
 * or by dragging one field onto the other. Closing goes through B_cancelClick unless m_closing is
 * already set.
 */
#include "catalogs/slov_edit.h"

#include "catalogs/catalog_support.h"
#include "catalogs/slov_pouzito.h"
#include "core/projekt.h"
#include "core/reporting.h"
#include "core/text.h"
#include "core/typ.h"
#include "platform/ansi_text.h"
#include "platform/ui/named.h"

#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrix::catalogs {

namespace {

// Labels the drag data only; the drop handlers decide by the source widget and read the name from
// e_name, not from this data.
constexpr const char *kDragMime = "application/x-veltrix-name";

QString Number(std::int32_t value)
{
    return QString::number(value);
}

} // namespace

Tf_slov_edit::Tf_slov_edit(QWidget *owner, core::tprojekt &project, core::TDict_item &item)
    : TForm_predek(owner), m_project(project), m_item(item)
{
    setObjectName(QStringLiteral("Tf_slov_edit"));
    setWindowTitle(tr("Domain"));
    Panel1 = platform::Named<QFrame>(this, "Panel1");
    Panel2 = platform::Named<QFrame>(this, "Panel2");
    e_name = platform::Named<QLineEdit>(Panel1, "e_name");
    e_name->setMaxLength(int(core::kMaxNameLength));
    // The mark e_nazev_fyzDragOver looks for in a drag source; without it no drag from this field
    // would be accepted.
    e_name->setProperty("tag", 1);
    e_nazev_fyz = platform::Named<QLineEdit>(Panel1, "e_nazev_fyz");
    e_nazev_fyz->setAcceptDrops(true);
    C_type = new QComboBox(Panel1);
    C_type->setObjectName(QStringLiteral("C_type"));
    e_length = platform::Named<QLineEdit>(Panel1, "e_length");
    e_decim = platform::Named<QLineEdit>(Panel1, "e_decim");
    e_description = platform::Named<QLineEdit>(Panel1, "e_description");
    e_check = platform::Named<QLineEdit>(Panel1, "e_check");
    e_default = platform::Named<QLineEdit>(Panel1, "e_default");
    e_def1 = platform::Named<QLineEdit>(Panel1, "e_def1");
    e_def2 = platform::Named<QLineEdit>(Panel1, "e_def2");
    Label1 = platform::Named<QLabel>(Panel1, "Label1", tr("Name"));
    Label2 = platform::Named<QLabel>(Panel1, "Label2", tr("Physical name"));
    Label3 = platform::Named<QLabel>(Panel1, "Label3", tr("Type"));
    Label4 = platform::Named<QLabel>(Panel1, "Label4", tr("Length"));
    Label5 = platform::Named<QLabel>(Panel1, "Label5", tr("Decimals"));
    Label6 = platform::Named<QLabel>(Panel1, "Label6", tr("Description"));
    Check = platform::Named<QLabel>(Panel1, "Check", tr("Check"));
    Label7 = platform::Named<QLabel>(Panel1, "Label7", tr("Default"));
    Label8 = platform::Named<QLabel>(Panel1, "Label8", tr("Definition 1"));
    Label9 = platform::Named<QLabel>(Panel1, "Label9", tr("Definition 2"));
    auto *form = new QFormLayout(Panel1);
    form->addRow(Label1, e_name);
    form->addRow(Label2, e_nazev_fyz);
    form->addRow(Label3, C_type);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(e_length);
    sizes->addWidget(Label5);
    sizes->addWidget(e_decim);
    form->addRow(Label4, sizes);
    form->addRow(Label6, e_description);
    form->addRow(Check, e_check);
    form->addRow(Label7, e_default);
    form->addRow(Label8, e_def1);
    form->addRow(Label9, e_def2);

    b_ok = platform::NamedButton(Panel2, "b_ok", tr("OK"));
    b_ok->setDefault(true);
    B_cancel = platform::NamedButton(Panel2, "B_cancel", tr("Cancel"));
    BitBtn1 = platform::NamedButton(Panel2, "BitBtn1", tr("Help"));
    BitBtn1->setEnabled(false);
    b_pouzito_v = platform::NamedButton(Panel2, "b_pouzito_v", tr("Used in..."));
    auto *buttons = new QHBoxLayout(Panel2);
    buttons->addWidget(b_pouzito_v);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(B_cancel);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    // Opening: the copy, with the set's default type when it has none.
    m_copy.Assign(m_item);
    // May be null, in which case the type list stays empty, SelectedType() answers null and OK is
    // refused.
    const core::TList_typ *types = m_project.types;
    // An OidType of 0 means no type chosen yet. Length and decimals are taken along with the
    // default type so that the three values fit together.
    if (m_copy.OidType == 0 && m_project.typeSet && types) {
        if (const core::TTyp *fallback = types->ByOID(m_project.typeSet->DefaultType)) {
            m_copy.OidType = fallback->OID;
            m_copy.DictLength = fallback->LengthDefault;
            m_copy.DictDecimal = fallback->DecimalDefault;
        }
    }
    int selected = -1;
    if (types) {
        // One pass fills the combo box and both vectors, so entry i of C_type, m_lengths[i] and
        // m_decimals[i] describe the same type. Adding or sorting entries elsewhere would break
        // that link.
        for (const core::TTyp *type : *types) {
            C_type->addItem(platform::FromAnsi(type->Name), type->OID);
            // Starts with the type's default, even for the item's own type: its real length is in
            // the field and is saved here by C_typeChange once another type is chosen.
            m_lengths.push_back(type->LengthDefault);
            m_decimals.push_back(type->DecimalDefault);
            if (type->OID == m_copy.OidType)
                selected = C_type->count() - 1;
        }
    }
    // When the item's type is not in the list the first one is preselected, while length and
    // decimals still come from the copy. With an empty list the index stays -1.
    if (selected < 0 && C_type->count() > 0)
        selected = 0;
    C_type->setCurrentIndex(selected);
    // Must match the combo box before the first change, since C_typeChange stores the fields under
    // this index.
    m_typeIndex = selected;
    e_name->setText(platform::FromAnsi(m_copy.Name));
    e_nazev_fyz->setText(platform::FromAnsi(m_copy.PhysicalName));
    e_length->setText(Number(m_copy.DictLength));
    e_decim->setText(Number(m_copy.DictDecimal));
    e_description->setText(platform::FromAnsi(m_copy.DictDescription));
    e_check->setText(platform::FromAnsi(m_copy.DictCheck));
    e_default->setText(platform::FromAnsi(m_copy.DictDefault));
    e_def1->setText(platform::FromAnsi(m_copy.DictDef));
    e_def2->setText(platform::FromAnsi(m_copy.DictDef2));
    SetFieldStates();

    // Connected only after the fields are filled; otherwise adding entries and setting the index
    // would run C_typeChange on half-built state.
    connect(C_type, &QComboBox::currentIndexChanged, this, &Tf_slov_edit::C_typeChange);
    connect(b_ok, &QPushButton::clicked, this, &Tf_slov_edit::b_okClick);
    connect(B_cancel, &QPushButton::clicked, this, &Tf_slov_edit::B_cancelClick);
    connect(b_pouzito_v, &QPushButton::clicked, this, &Tf_slov_edit::b_pouzito_vClick);
    connect(e_name, &QLineEdit::editingFinished, this, &Tf_slov_edit::e_nameExit);
    // The two filters feed eventFilter, which starts the drag on e_name and handles the drop on
    // e_nazev_fyz.
    e_name->installEventFilter(this);
    e_nazev_fyz->installEventFilter(this);
}

const core::TTyp *Tf_slov_edit::SelectedType() const
{
    if (m_project.types == nullptr || C_type->currentIndex() < 0)
        return nullptr;
    // Each entry carries its type's OID as data, so the lookup does not depend on the order of the
    // list.
    return m_project.types->ByOID(C_type->currentData().toInt());
}

void Tf_slov_edit::SetFieldStates()
{
    const core::TTyp *type = SelectedType();
    // Size fields follow the type and are hidden when it has no such size, or when no type is
    // selected. Check and default follow the type set instead and are only greyed, so their text
    // stays visible.
    e_length->setVisible(type && type->LengthExist);
    Label4->setVisible(type && type->LengthExist);
    e_decim->setVisible(type && type->DecimalExist);
    Label5->setVisible(type && type->DecimalExist);
    const core::TTyp_sady *set = m_project.typeSet;
    e_check->setEnabled(set && set->Checks);
    e_default->setEnabled(set && set->Defaults);
}

void Tf_slov_edit::C_typeChange()
{
    // When the signal arrives the combo box already shows the new type, so the old one is known
    // only from m_typeIndex. Example: with type 0 and length 30, choosing type 2 stores 30 in
    // m_lengths[0] and shows m_lengths[2]; going back to type 0 shows 30 again.
    if (m_typeIndex >= 0 && m_typeIndex < int(m_lengths.size())) {
        m_lengths[std::size_t(m_typeIndex)] =
            core::ParseDecimal(core::Trim(e_length->text().toStdString())).value_or(0);
        m_decimals[std::size_t(m_typeIndex)] =
            core::ParseDecimal(core::Trim(e_decim->text().toStdString())).value_or(0);
    }
    m_typeIndex = C_type->currentIndex();
    if (m_typeIndex >= 0 && m_typeIndex < int(m_lengths.size())) {
        e_length->setText(Number(m_lengths[std::size_t(m_typeIndex)]));
        e_decim->setText(Number(m_decimals[std::size_t(m_typeIndex)]));
    }
    SetFieldStates();
}

bool Tf_slov_edit::FieldsToCopy(bool strict)
{
    std::int32_t length = 0;
    std::int32_t decimals = 0;
    // Both numbers are parsed into locals before m_copy is touched, so a strict failure leaves the
    // copy as it was. With the text "abc", strict shows the error and moves the focus there;
    // otherwise the value becomes 0.
    for (auto [edit, target] : {std::pair{e_length, &length}, std::pair{e_decim, &decimals}}) {
        const std::string text = core::Trim(platform::ToAnsi(edit->text()));
        const auto value = core::ParseDecimal(text);
        if (!value && strict) {
            core::ShowError("'" + text + "' is not a valid integer value.");
            edit->setFocus();
            return false;
        }
        *target = value.value_or(0);
    }
    // Both names are trimmed, while description, check, default and definitions keep their blanks
    // as typed.
    m_copy.SetName(core::Trim(platform::ToAnsi(e_name->text())));
    m_copy.PhysicalName = core::Trim(platform::ToAnsi(e_nazev_fyz->text()));
    const core::TTyp *type = SelectedType();
    // 0 stands for no type, the same value the constructor tests for.
    m_copy.OidType = type ? type->OID : 0;
    m_copy.DictLength = length;
    m_copy.DictDecimal = decimals;
    m_copy.DictDescription = platform::ToAnsi(e_description->text());
    m_copy.DictCheck = platform::ToAnsi(e_check->text());
    m_copy.DictDefault = platform::ToAnsi(e_default->text());
    m_copy.DictDef = platform::ToAnsi(e_def1->text());
    m_copy.DictDef2 = platform::ToAnsi(e_def2->text());
    return true;
}

void Tf_slov_edit::b_okClick()
{
    // The checks run from the fields to the copy and only then to the item, so each early return
    // leaves the window open and m_item unchanged.
    if (!FieldsToCopy(true))
        return;
    const core::TTyp *type = SelectedType();
    if (type == nullptr) {
        core::ShowError("Choose a data type for the domain.");
        return;
    }
    if (core::IsBlank(m_copy.Name)) {
        core::ShowError("The domain needs a name.");
        e_name->setFocus();
        return;
    }
    // Runs after the type check because it needs the type's limits. No message is added here when
    // it answers false.
    if (!core::CheckRange(*type, m_copy.DictLength, m_copy.DictDecimal))
        return;
    m_item.Assign(m_copy);
    // Marks the closing as settled, so a later reject() does not ask about changes again.
    m_closing = true;
    accept();
}

void Tf_slov_edit::B_cancelClick()
{
    // Not strict, so an unreadable number cannot keep the user from cancelling. The copy must be
    // refreshed first, or the comparison would miss what was typed since it was last filled.
    FieldsToCopy(false);
    if (!m_copy.SameAs(m_item) && !Confirm("Discard the changes of the domain " + m_item.Name + "?"))
        return;
    m_closing = true;
    // Calls the base class by name; a plain reject() would land in the override below, which does
    // nothing once m_closing is set.
    TForm_predek::reject();
}

// Escape and the window's close button reach a QDialog through reject(), so this override gives
// them the same question as the Cancel button.
void Tf_slov_edit::reject()
{
    if (!m_closing)
        B_cancelClick();
}

void Tf_slov_edit::b_pouzito_vClick()
{
    // Gets the stored item, not m_copy, so a name typed here but not yet confirmed does not appear
    // in that window's title.
    Tf_dict_pouzito usage(this, m_project, m_item);
    usage.exec();
}

// Suggests a physical name only while that field is blank, so one the user entered is not
// overwritten. Without a type set there are no naming rules to apply.
void Tf_slov_edit::e_nameExit()
{
    if (!core::IsBlank(platform::ToAnsi(e_nazev_fyz->text())) || m_project.typeSet == nullptr)
        return;
    const std::string name = core::Trim(platform::ToAnsi(e_name->text()));
    e_nazev_fyz->setText(platform::FromAnsi(m_project.typeSet->NormaliseDomainName(name)));
}

void Tf_slov_edit::e_nameMouseDown()
{
    // The QDrag parent becomes the drag's source(), which is how the tag set in the constructor is
    // found at the other end.
    auto *drag = new QDrag(e_name);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(kDragMime), e_name->text().toUtf8());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

bool Tf_slov_edit::e_nazev_fyzDragOver(const QObject *source) const
{
    // source() is null for a drag from another application, so the null test also turns those
    // away.
    return source != nullptr && source->property("tag").toInt() == 1;
}

void Tf_slov_edit::e_nazev_fyzDragDrop(const QObject *source)
{
    if (!e_nazev_fyzDragOver(source))
        return;
    // A temporary item carrying just the trimmed name is enough to ask the project for a physical
    // name. Unlike e_nameExit, this replaces whatever the field held, as the drop is an explicit
    // request.
    core::TDict_item named;
    named.SetName(core::Trim(platform::ToAnsi(e_name->text())));
    e_nazev_fyz->setText(platform::FromAnsi(m_project.DomainNameFor(named)));
}

bool Tf_slov_edit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_name && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        (static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        // A plain click still places the caret; the drag starts with Ctrl held.
        e_nameMouseDown();
        // Returning true keeps the press from QLineEdit, which would otherwise begin its own caret
        // or selection handling.
        return true;
    }
    if (watched == e_nazev_fyz) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (e_nazev_fyzDragOver(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Ends the event here in both cases; QLineEdit would otherwise apply its own rule for
            // text drops and could override the answer just given.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            e_nazev_fyzDragDrop(drop->source());
            drop->acceptProposedAction();
            return true;
        }
    }
    return TForm_predek::eventFilter(watched, event);
}

} // namespace veltrix::catalogs
