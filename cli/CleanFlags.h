// The command-line flags of the cleaning recipe.
#pragma once

#include "run/Request.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace listora {

struct CleanFlags {
    bool noTrim = false;
    bool keepBlank = false;
    bool keepMalformed = false;
    bool keepDuplicates = false;
    bool lower = false;
    bool fixTypos = false;
    bool dropRole = false;
    bool onePerDomain = false;
    bool sort = false;
    std::string dropDomains;
    std::vector<std::string> exclude;
    std::string rejected;
};

// Adds the steps that are on by default as flags that turn them off, the others as flags that turn them on.
void addCleanFlags(CLI::App& sub, CleanFlags& flags);
CleanSteps cleanStepsOf(const CleanFlags& flags);

} // namespace listora
