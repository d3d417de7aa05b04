// The manual page of listora-cli, written in troff from the command line's own description of its
// operations and options: each operation and each option appears once, and none can drift from --help.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace listora {

// The page listora-cli(1). Its date is that of $SOURCE_DATE_EPOCH when set (a reproducible build),
// otherwise today's.
std::string manualPage(const CLI::App& app);

} // namespace listora
