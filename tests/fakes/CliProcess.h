// Runs the built listora-cli program itself, for what only a process shows: signals, limits, pipes.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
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

// Starts listora-cli with the arguments in a child that first calls `setUp` (to set its streams, its
// environment); its standard output goes to /dev/null unless `setUp` says otherwise.
template <typename SetUp> pid_t startListoraCli(const std::vector<std::string>& args, SetUp setUp)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    setUp();
    execListoraCli(args);
}

// Waits for the child: its exit status, or 128 + the signal that ended it, as a shell reports it.
inline int exitStatusOf(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Opens a file for a child's stream, or dies: the child has no one to tell.
inline void redirect(int fd, const std::string& path, int flags)
{
    const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (opened < 0 || ::dup2(opened, fd) < 0)
        std::_Exit(127);
}

} // namespace listora::testing
