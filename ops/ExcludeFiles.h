// Reading a file of lines to leave out: plain lines, or one column of a table.
#pragma once

#include "list/LineList.h"
#include "run/Run.h"

#include <string>

namespace listora {

// The lines of the exclude file at `path`, or the fields of its key column when `column` names one
// (a header name or a number, as RecordOptions::column). A blank path, one that names no file, or a missing column
// refuses the run; a file that cannot be read stops it. Either way nothing is written against a list never read.
LineList readExcludeLines(const Run& run, const std::string& path, const std::string& column);

} // namespace listora
