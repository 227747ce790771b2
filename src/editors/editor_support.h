#pragma once

#include "core/stream.h"
#include <QString>

#include <QGroupBox>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace veltrix::editors {

// Model text is single-byte ANSI; widgets hold Unicode.
QString Q(std::string_view text);
std::string A(const QString &text);

// Memo text and model lines: one line per text line, a final empty line kept, so that lines
// shown and read back unchanged compare equal.
QString LinesToText(const core::StringList &lines);
core::StringList TextToLines(const QString &text);

// A text control for SQL: the editor font of the settings, highlighted when they ask for it.
void PrepareSqlEditor(QPlainTextEdit *editor);

// A caption whose mnemonic moves the focus to the field.
QLabel *Caption(const QString &text, QWidget *field);

// Fields that cannot be typed into take the form's colour, the others the window colour; the
// palette roles follow the platform's theme.
void ShowInFormColour(QWidget *widget, bool formColour);
bool ShownInFormColour(const QWidget *widget);

// On Cancel: true when the window may close. Asks only when the settings want a confirmation
// and something was changed.
bool MayDiscard(bool somethingChanged);

struct DialogButtons
{
    QWidget *box;
    QPushButton *ok, *cancel, *help;
};
// OK (the default button), Cancel and Help, named b_ok, b_cancel and b_help, in one row.
DialogButtons AddDialogButtons(QDialog *form);

// An edit marked with tag 1 may be dragged onto a drop target; the target's handler gets the
// source edit.
void MakeDragSource(QLineEdit *edit);
void AcceptEditDrops(QLineEdit *target, std::function<void(QLineEdit *source)> dropped);

// Moves the member at `from` to `to`, the others keeping their order; false when either is out of range.
template <class T> bool MoveMember(std::vector<T> &list, int from, int to)
{
    const int count = static_cast<int>(list.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    auto member = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(member));
    return true;
}

// A framed column of radio buttons with one chosen item (-1 for none).
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QAbstractButton *Item(int index) const;

signals:
    // The user chose an item.
    void Click();

private:
    QButtonGroup *m_buttons;
};

} // namespace veltrix::editors
