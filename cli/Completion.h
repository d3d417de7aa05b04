// Bash completion for listora-cli, written from the command line's own description of its commands and
// options, so that it cannot drift from --help.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace listora {

// An option and the words its value may be: "--line-ending" and {"crlf", "lf"}.
using OptionValues = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A bash script that completes the commands of `app` (those it shows in its help), their options, the
// values listed in `values`, and otherwise file names. It needs nothing beyond bash itself.
std::string bashCompletion(const CLI::App& app, const OptionValues& values);

} // namespace listora
