// The lines of a multi-line text box as a list of entries: each line of its text, except the empty
// last line that follows a final line break. An empty box has no lines.
#pragma once

#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace listora {

int boxLineCount(const QPlainTextEdit& box);
QString boxLine(const QPlainTextEdit& box, int index); // empty past the end
QStringList boxLines(const QPlainTextEdit& box);
// Replaces the box's text by the lines, each followed by a line break; one change for the whole list.
void setBoxLines(QPlainTextEdit& box, const QStringList& lines);
// Adds lines after the existing ones in one change, keeping them and the box's undo history.
void appendBoxLines(QPlainTextEdit& box, const QStringList& lines);
// Adds, as appendBoxLines does, the lines the box does not hold yet, each once: a folder dropped twice
// is listed once.
void appendNewBoxLines(QPlainTextEdit& box, const QStringList& lines);

} // namespace listora
