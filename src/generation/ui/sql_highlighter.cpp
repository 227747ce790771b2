/*
 * Colours SQL text line by line for a QTextDocument. Qt calls highlightBlock for a line, which
 * walks it once, colours strings and comments as it meets them and passes the plain stretches
 * between them to HighlightKeywords, so a keyword inside a string or comment is not made bold. The
 * block state carries an open block comment from one line to the next, and Qt highlights the
 * following line again when that state changes.
 */
#include "generation/ui/sql_highlighter.h"

#include <array>

namespace veltrix::gen {

namespace {

// The size must equal the number of entries: a larger one would leave empty views, and an empty
// alternative in the pattern matches at a bare word boundary. Letter case is free, as the pattern
// ignores it.
constexpr std::array<std::string_view, 40> kKeywords = {
    "create",      "alter",       "drop",       "database", "table", "index",  "trigger", "Procedure",
    "primary key", "foreign key", "constraint", "default",  "check", "go",     "like",    "not",
    "null",        "and",         "or",         "on",       "for",   "update", "delete",  "insert",
    "begin",       "end",         "declare",    "select",   "if",    "endif",  "from",    "where",
    "return",      "as",          "set",        "before",   "after", "into",   "unique",  "is",
};

// Block state: inside a block comment that a previous line opened.
constexpr int kInBlockComment = 1;

QString KeywordPattern()
{
    QStringList words;
    for (std::string_view word : kKeywords) {
        // "primary key" also matches when the two words are split by several blanks.
        QString pattern =
            QRegularExpression::escape(QString::fromLatin1(word.data(), qsizetype(word.size())));
        pattern.replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
        words << pattern;
    }
    return QStringLiteral("\\b(?:") + words.join(QLatin1Char('|')) + QStringLiteral(")\\b");
}

} // namespace

std::span<const std::string_view> SqlKeywords()
{
    return kKeywords;
}

SqlHighlighter::SqlHighlighter(QTextDocument *document, QColor stringColour, QColor commentColour)
    : QSyntaxHighlighter(document), m_keywords(KeywordPattern(), QRegularExpression::CaseInsensitiveOption)
{
    m_keywordFormat.setFontWeight(QFont::Bold);
    m_stringFormat.setForeground(stringColour);
    m_commentFormat.setForeground(commentColour);
}

// Matches against the whole line from the given offset rather than a cut-out piece, so the word
// boundaries see the real neighbouring characters. Matches come left to right, so the first one
// ending past to ends the work.
void SqlHighlighter::HighlightKeywords(const QString &text, qsizetype from, qsizetype to)
{
    if (from >= to)
        return;
    auto matches = m_keywords.globalMatch(text, from);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedEnd() > to)
            break;
        setFormat(int(match.capturedStart()), int(match.capturedLength()), m_keywordFormat);
    }
}

void SqlHighlighter::highlightBlock(const QString &text)
{
    // Set first, so that a line counts as closed unless a branch below finds a comment still open
    // at its end.
    setCurrentBlockState(0);
    const qsizetype length = text.size();
    qsizetype pos = 0;
    if (previousBlockState() == kInBlockComment) {
        const qsizetype close = text.indexOf(QLatin1String("*/"));
        if (close < 0) {
            setFormat(0, int(length), m_commentFormat);
            setCurrentBlockState(kInBlockComment);
            return;
        }
        pos = close + 2;
        setFormat(0, int(pos), m_commentFormat);
    }
    // Start of the stretch not yet searched for keywords; it moves with pos whenever a string or
    // comment has been passed.
    qsizetype plain = pos;
    while (pos < length) {
        const QChar c = text[pos];
        const QChar next = pos + 1 < length ? text[pos + 1] : QChar();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            HighlightKeywords(text, plain, pos);
            // A doubled quote needs no case of its own: 'it''s' is coloured as two touching
            // strings, 0 to 4 and 4 to 7.
            qsizetype close = text.indexOf(c, pos + 1);
            // An unclosed string colours the rest of its line only.
            const qsizetype end = close < 0 ? length : close + 1;
            setFormat(int(pos), int(end - pos), m_stringFormat);
            pos = plain = end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            HighlightKeywords(text, plain, pos);
            setFormat(int(pos), int(length - pos), m_commentFormat);
            return;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            HighlightKeywords(text, plain, pos);
            const qsizetype close = text.indexOf(QLatin1String("*/"), pos + 2);
            if (close < 0) {
                setFormat(int(pos), int(length - pos), m_commentFormat);
                setCurrentBlockState(kInBlockComment);
                return;
            }
            setFormat(int(pos), int(close + 2 - pos), m_commentFormat);
            pos = plain = close + 2;
        } else {
            ++pos;
        }
    }
    HighlightKeywords(text, plain, length);
}

} // namespace veltrix::gen
