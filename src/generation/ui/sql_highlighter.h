#pragma once

#include <QColor>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <span>
#include <string_view>
#include <vector>

namespace veltrix::gen {

// The SQL words shown in bold, in the order they are registered.
std::span<const std::string_view> SqlKeywords();

// Highlights SQL text: keywords in bold (whole words, any letter case, keeping the text's own
// colour), quoted strings within one line, "--" comments to the end of the line and block
// comments across lines.
class SqlHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SqlHighlighter(QTextDocument *document, QColor stringColour, QColor commentColour);

protected:
    void highlightBlock(const QString &text) override;

private:
    void HighlightKeywords(const QString &text, qsizetype from, qsizetype to);

    QRegularExpression m_keywords;
    QTextCharFormat m_keywordFormat;
    QTextCharFormat m_stringFormat;
    QTextCharFormat m_commentFormat;
};

} // namespace veltrix::gen
