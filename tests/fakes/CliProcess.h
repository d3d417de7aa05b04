// Runs the built listora-cli program itself, for what only a process shows: signals, limits, pipes.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace listora::testing {

// Replaces the calling (forked) process by listora-cli with the arguments.
[[noreturn]] inline void execListoraCli(const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(LISTORA_CLI)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(LISTORA_CLI, argv.data());
    std::_Exit(127);
}

} // namespace listora::testing
