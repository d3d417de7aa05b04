// listora-cli: one operation per call, without a window.
#pragma once

#include <iosfwd>

namespace listora {

// Runs the command line; returns the exit status (0 done, 1 file failure, 2 input problem).
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace listora
