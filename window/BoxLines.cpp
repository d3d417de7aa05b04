/*
 * Treats the text blocks of a QPlainTextEdit as a list of lines, leaving out the empty block that
 * follows a final line break. The writers always end the text with a line break, so what they
 * write is read back as the same lines. appendNewBoxLines reads through boxLines and writes
 * through appendBoxLines.
 */
#include "window/BoxLines.h"

#include <QPlainTextEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace listora {

int boxLineCount(const QPlainTextEdit& box)
{
    const QTextDocument* document = box.document();
    const int blocks = document->blockCount();
    // An empty box still has one empty block, which gives 0. "a\nb\n" has three blocks with an
    // empty last one, which gives 2. "a\n\n" gives 2 lines: "a" and "".
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString boxLine(const QPlainTextEdit& box, int index)
{
    if (index < 0 || index >= boxLineCount(box))
        return {};
    return box.document()->findBlockByNumber(index).text();
}

QStringList boxLines(const QPlainTextEdit& box)
{
    QStringList lines;
    const int count = boxLineCount(box);
    QTextBlock block = box.document()->firstBlock();
    // Following block.next() walks the document once, instead of looking each block up by number.
    for (int i = 0; i < count; ++i, block = block.next())
        lines.append(block.text());
    return lines;
}

void setBoxLines(QPlainTextEdit& box, const QStringList& lines)
{
    // Example: ["a","b"] becomes "a\nb\n", which boxLineCount counts as 2.
    box.setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void appendBoxLines(QPlainTextEdit& box, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    // When the text does not end in a line break, one is added first so the first new line is not
    // joined to the last old one. Example: "a" plus ["b"] gives "a\nb\n".
    const bool endsOpen = !box.document()->lastBlock().text().isEmpty();
    cursor.insertText((endsOpen ? QStringLiteral("\n") : QString()) + lines.join(QLatin1Char('\n')) +
                      QLatin1Char('\n'));
}

void appendNewBoxLines(QPlainTextEdit& box, const QStringList& lines)
{
    const QStringList present = boxLines(box);
    // The set starts with the box's lines, and each line added goes into it too, so repeats within
    // the incoming list are also dropped.
    QSet<QString> listed(present.begin(), present.end());
    QStringList added;
    for (const QString& line : lines)
        if (!listed.contains(line)) {
            listed.insert(line);
            added << line;
        }
    appendBoxLines(box, added);
}

} // namespace listora
