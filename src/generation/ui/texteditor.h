#pragma once

#include "core/stream.h"
#include "generation/ui/text_search.h"
#include "platform/ui/predek.h"

#include <QString>

class QAction;
class QActionGroup;
class QFileDialog;
class QFontDialog;
class QPlainTextEdit;
class QPrinter;
class QToolButton;
class QWidget;
class QFrame;

namespace veltrix::platform {
class FormStorage;
}

namespace veltrix::gen {

class SqlHighlighter;

// How a text file's bytes are read: in the installation's code page (model text, reports) or as
// UTF-8 (scripts of the type sets that write UTF-8).
enum class TextEncoding
{
    CodePage,
    Utf8
};

// The modal text window: shows a script, a report or a list of problems, and loads, saves,
// searches, prints and changes its font.
class Tf_texteditor : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_texteditor(QWidget *parent = nullptr);
    ~Tf_texteditor() override;

    QPlainTextEdit *memo1;
    QPrinter *PlusMemoPrinter1;
    QToolButton *sb_load;
    QToolButton *sb_save;
    QToolButton *sb_print;
    QToolButton *sb_font;
    QToolButton *sb_find;
    QToolButton *sb_close;
    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;
    QFontDialog *FontDialog1;
    FindDialog *FindDialog1;
    QActionGroup *ActionList1;
    QAction *A_FindText;
    platform::FormStorage *FormStorage1;
    QFrame *Panel1;
    QFrame *Panel2;

    // The file's lines replace the text; raises core::FileReadError naming the file. A file read
    // as UTF-8 is saved again as UTF-8.
    void LoadFile(const QString &fileName, TextEncoding encoding = TextEncoding::CodePage);
    // The lines go to the file, each ended by CR LF; raises core::FileWriteError naming the file.
    void SaveFile(const QString &fileName) const;
    void SetLines(const core::StringList &lines);
    // Prints the text on the given printer (a printer queue or a PDF file).
    void PrintTo(QPrinter &printer) const;

public slots:
    void FormCreate();
    void sb_loadClick();
    void sb_saveClick();
    void sb_printClick();
    void sb_fontClick();
    void A_FindTextExecute();
    void FindDialog1Find();
    void sb_closeClick();

private:
    TextEncoding m_encoding = TextEncoding::CodePage;
};

// A text file's lines (single-byte text in the installation's code page, or UTF-8, any line ends)
// as editor text; raises core::FileReadError naming the file.
QString LoadTextFile(const QString &fileName, TextEncoding encoding = TextEncoding::CodePage);
// Editor text to a file, each line ended by CR LF, written atomically; raises core::FileWriteError.
void SaveTextFile(const QString &fileName, const QString &text,
                  TextEncoding encoding = TextEncoding::CodePage);

// Shows the file in the text window, modal; a file that cannot be read is reported.
void ShowTextFile(const QString &fileName, QWidget *parent = nullptr,
                  TextEncoding encoding = TextEncoding::CodePage);
// Shows the lines (single-byte model text) in the text window, modal.
void ShowTextLines(const core::StringList &lines, QWidget *parent = nullptr);
// Shows the file as the settings choose: in the text window (edit 0), in the program named by
// extedit (edit 1, started with the file as its one argument), or with the program the desktop
// associates with it (edit 2).
void ViewFile(const QString &fileName, QWidget *parent = nullptr,
              TextEncoding encoding = TextEncoding::CodePage);

// SQL highlighting in the colours of the settings, when HighLight is on; nothing otherwise.
// Answers the highlighter, owned by the editor's document.
SqlHighlighter *ApplySqlHighlighting(QPlainTextEdit *memo);
// The editor font of the settings, for text editors; other controls are left as they are.
void ApplyEditorFont(QWidget *control);

} // namespace veltrix::gen
