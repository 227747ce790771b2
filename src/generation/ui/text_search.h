#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace veltrix::gen {

struct FindRequest
{
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

// Searches the editor from its caret in the request's direction, going round the end of the
// text once; selects the match and scrolls it into view. An empty text finds nothing.
bool FindInEditor(QPlainTextEdit &editor, const FindRequest &request);

// The modeless find dialog: search text, match case, whole word, direction. Each press of
// "Find next" emits find().
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent);

    FindRequest Request() const;
    void SetRequest(const FindRequest &request);

signals:
    void find();

private:
    QLineEdit *m_text;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QRadioButton *m_up;
    QRadioButton *m_down;
};

// What a window does on a find request: focus the editor, search, tell the user when nothing
// was found.
void RunFind(QPlainTextEdit &editor, const FindRequest &request);

} // namespace veltrix::gen
