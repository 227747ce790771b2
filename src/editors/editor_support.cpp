/*
 * Supplies the pieces the editor dialogs share: text conversion between model and widgets, field
 * colours, the question on Cancel, the button row, dragging between edits and a radio group.
 * Dragging rests on a "tag" property and two event filters: MakeDragSource marks an edit and
 * starts drags from it, and AcceptEditDrops lets a target take drags from marked edits and passes
 * the source to a handler. Each filter is a child of the edit it watches and is deleted with it.
 */
#include "editors/editor_support.h"

#include "core/reporting.h"
#include "core/tglobal.h"
#include "generation/ui/texteditor.h"
#include "platform/ansi_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace veltrix::editors {

QString Q(std::string_view text)
{
    return platform::FromAnsi(text);
}

std::string A(const QString &text)
{
    return platform::ToAnsi(text);
}

QString LinesToText(const core::StringList &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text.append(Q(line));
    return text.join('\n');
}

// An empty text gives an empty list, where split would give one empty line. "a\nb\n" gives three
// lines, the last one empty.
core::StringList TextToLines(const QString &text)
{
    core::StringList lines;
    if (text.isEmpty())
        return lines;
    for (const QString &line : text.split('\n'))
        lines.push_back(A(line));
    return lines;
}

void PrepareSqlEditor(QPlainTextEdit *editor)
{
    gen::ApplySqlHighlighting(editor);
    gen::ApplyEditorFont(editor);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
}

QLabel *Caption(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// The colours come from the application's palette for this widget and not from its current one, so
// switching back finds the normal base colour again. The property records the state for
// ShownInFormColour, which reads false where it was never set.
void ShowInFormColour(QWidget *widget, bool formColour)
{
    QPalette palette = widget->palette();
    const QPalette standard = QApplication::palette(widget);
    palette.setColor(QPalette::Base,
                     formColour ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
    widget->setPalette(palette);
    widget->setProperty("formColour", formColour);
}

bool ShownInFormColour(const QWidget *widget)
{
    return widget->property("formColour").toBool();
}

bool MayDiscard(bool somethingChanged)
{
    if (!somethingChanged || !core::Global().confirmDiscard)
        return true;
    return core::reporter().Ask(core::MessageKind::Warning, "Discard the changes?", core::Buttons::YesNo) ==
           core::Answer::Yes;
}

// The box's own accepted and rejected signals are left unconnected; the forms connect the buttons
// they get back. The initialiser follows the member order of DialogButtons, which is also the
// order the buttons are added in.
DialogButtons AddDialogButtons(QDialog *form)
{
    auto *box = new QDialogButtonBox(form);
    DialogButtons buttons{box, box->addButton(QObject::tr("OK"), QDialogButtonBox::AcceptRole),
                          box->addButton(QObject::tr("Cancel"), QDialogButtonBox::RejectRole),
                          box->addButton(QObject::tr("Help"), QDialogButtonBox::HelpRole)};
    buttons.ok->setObjectName("b_ok");
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName("b_cancel");
    buttons.help->setObjectName("b_help");
    return buttons;
}

namespace {

// Starts a drag once the pointer has moved far enough with the left button down. With a start
// distance of 10, a press at (10, 10) and a move to (16, 14) give 6 + 4 = 10 and start it. The
// cast needs the watched object to be a QLineEdit.
class DragStarter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressAt = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            if ((move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                auto *drag = new QDrag(edit);
                auto *data = new QMimeData;
                data->setText(edit->text());
                drag->setMimeData(data);
                // Qt disposes of the QDrag and the data it owns, so neither is deleted here.
                // Returning true afterwards keeps the move from the edit, which would otherwise
                // select text with it.
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
        return false;
    }

private:
    QPoint m_pressAt;
};

// Takes over the target's drag events completely, accepted or refused, so QLineEdit's own
// insertion of dropped text does not happen; what a drop does is left to the handler.
class DropAcceptor : public QObject
{
public:
    DropAcceptor(QObject *parent, std::function<void(QLineEdit *)> dropped)
        : QObject(parent), m_dropped(std::move(dropped))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDropEvent *>(event);
            if (taggedSource(drag)) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            if (QLineEdit *source = taggedSource(drop)) {
                drop->acceptProposedAction();
                m_dropped(source);
            }
            return true;
        }
        return false;
    }

private:
    // A drag from another application has no source object, so it gives null and is refused, as
    // are untagged edits.
    static QLineEdit *taggedSource(const QDropEvent *event)
    {
        auto *source = qobject_cast<QLineEdit *>(event->source());
        return source && source->property("tag").toInt() == 1 ? source : nullptr;
    }

    std::function<void(QLineEdit *)> m_dropped;
};

} // namespace

void MakeDragSource(QLineEdit *edit)
{
    edit->setProperty("tag", 1);
    edit->installEventFilter(new DragStarter(edit));
}

void AcceptEditDrops(QLineEdit *target, std::function<void(QLineEdit *source)> dropped)
{
    target->setAcceptDrops(true);
    target->installEventFilter(new DropAcceptor(target, std::move(dropped)));
}

// Each button's id is its position in items, so checkedId() is directly the item index.
TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

int TRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

// An index without a button, -1 included, leaves the choice as it is. Click is not emitted,
// because setChecked does not raise idClicked.
void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons->button(index))
        button->setChecked(true);
}

QAbstractButton *TRadioGroup::Item(int index) const
{
    return m_buttons->button(index);
}

} // namespace veltrix::editors
