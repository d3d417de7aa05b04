// Runs listora-cli in-process with its streams captured.
#pragma once

#include "cli/CliApp.h"

#include <sstream>
#include <string>
#include <vector>

namespace listora::testing {

// Exit status and everything written to each captured stream.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult runCliWith(std::vector<std::string> args, TerminalProgress* progress = nullptr)
{
    // The program name goes first, in argv[0], as a launched process would get it.
    args.insert(args.begin(), "listora-cli");
    // The pointers point into args, which outlives the runCli call.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = runCli(static_cast<int>(argv.size()), argv.data(), out, err, progress);
    return {status, out.str(), err.str()};
}

} // namespace listora::testing
