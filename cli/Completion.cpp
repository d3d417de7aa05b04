#include "cli/Completion.h"

#include <CLI/CLI.hpp>

#include <set>
#include <sstream>

namespace listora {
namespace {

// Every name of an option of the command, short and long.
std::string optionNames(const CLI::App& command)
{
    std::string names;
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_positional() || option->get_group().empty()) // an option left out of the help
            continue;
        for (const std::string& name : option->get_snames())
            names += " -" + name;
        for (const std::string& name : option->get_lnames())
            names += " --" + name;
    }
    return names.empty() ? names : names.substr(1);
}

// The options, of any command, whose value is a file.
std::string fileOptions(const CLI::App& app)
{
    std::set<std::string> names;
    for (const CLI::App* command : app.get_subcommands({}))
        for (const CLI::Option* option : command->get_options())
            if (!option->get_positional() && option->get_type_name() == "FILE") {
                for (const std::string& name : option->get_snames())
                    names.insert("-" + name);
                for (const std::string& name : option->get_lnames())
                    names.insert("--" + name);
            }
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "|") + name;
    return joined;
}

} // namespace

std::string bashCompletion(const CLI::App& app)
{
    std::ostringstream script;
    std::string commands;
    for (const CLI::App* command : app.get_subcommands({}))
        commands += command->get_name() + " ";
    script << "# bash completion for " << app.get_name() << "\n"
           << "_listora_cli()\n"
           << "{\n"
           << "    local cur prev words cword\n"
           << "    _init_completion || return\n"
           << "    if [[ $cword -eq 1 ]]; then\n"
           << "        COMPREPLY=($(compgen -W '" << commands << optionNames(app) << "' -- \"$cur\"))\n"
           << "        return\n"
           << "    fi\n"
           << "    case $prev in\n"
           << "        " << fileOptions(app) << ")\n"
           << "            _filedir\n"
           << "            return\n"
           << "            ;;\n"
           << "    esac\n"
           << "    local options\n"
           << "    case ${words[1]} in\n";
    for (const CLI::App* command : app.get_subcommands({}))
        script << "        " << command->get_name() << ") options='" << optionNames(*command) << "' ;;\n";
    script << "    esac\n"
           << "    if [[ $cur == -* ]]; then\n"
           << "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           << "    else\n"
           << "        _filedir\n"
           << "    fi\n"
           << "}\n"
           << "complete -F _listora_cli " << app.get_name() << "\n";
    return script.str();
}

} // namespace listora
