#include "cli/Completion.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace listora {
namespace {

// Every name of an option the command's help shows, short and long.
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

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// The commands the help shows; the others are for the build.
std::vector<const CLI::App*> shownCommands(const CLI::App& app)
{
    std::vector<const CLI::App*> commands;
    for (const CLI::App* command : app.get_subcommands({}))
        if (!command->get_group().empty())
            commands.push_back(command);
    return commands;
}

} // namespace

std::string bashCompletion(const CLI::App& app, const OptionValues& values)
{
    std::string commands;
    for (const CLI::App* command : shownCommands(app))
        commands += command->get_name() + " ";
    // An empty answer leaves the word to bash's own file-name completion (complete -o default), so
    // the script works without the bash-completion package's helpers.
    std::ostringstream script;
    script << "# bash completion for " << app.get_name() << "\n"
           << "_listora_cli()\n"
           << "{\n"
           << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
           << "    COMPREPLY=()\n"
           << "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
           << "        COMPREPLY=($(compgen -W '" << commands << optionNames(app) << "' -- \"$cur\"))\n"
           << "        return\n"
           << "    fi\n"
           << "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
           << "        [[ ${COMP_WORDS[i]} == -- ]] && return\n"
           << "    done\n"
           << "    if [[ $prev == = && $COMP_CWORD -gt 2 ]]; then\n" // --lang=en: bash splits at "="
           << "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
           << "    fi\n"
           << "    case $prev in\n";
    for (const auto& [option, words] : values)
        script << "        " << option << ")\n"
               << "            COMPREPLY=($(compgen -W '" << joined(words) << "' -- \"$cur\"))\n"
               << "            return\n"
               << "            ;;\n";
    script << "    esac\n"
           << "    [[ $cur == -* ]] || return\n"
           << "    case ${COMP_WORDS[1]} in\n";
    for (const CLI::App* command : shownCommands(app))
        script << "        " << command->get_name() << ") COMPREPLY=($(compgen -W '" << optionNames(*command)
               << "' -- \"$cur\")) ;;\n";
    script << "    esac\n"
           << "}\n"
           << "complete -o default -F _listora_cli " << app.get_name() << "\n";
    return script.str();
}

} // namespace listora
