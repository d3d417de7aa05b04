// listora-cli: one operation per call, without a window.
#pragma once

#include <iosfwd>

namespace listora {

class TerminalProgress;

// Runs the command line; returns the exit status (0 done, 1 a file failure, 2 an input problem,
// 130 cancelled). `progress` (may be null) shows how far the run got and may cancel it; it is
// erased before the result is printed.
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           TerminalProgress* progress = nullptr);

} // namespace listora
