// Bash completion for listora-cli, written from the command line's own description of its commands and
// options, so that it cannot drift from --help.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace listora {

// A bash script that completes the commands of `app`, their options, and file names where an option
// or argument takes a file.
std::string bashCompletion(const CLI::App& app);

} // namespace listora
