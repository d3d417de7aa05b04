// The command-line flags that read the sources as records keyed by a column.
#pragma once

#include "csv/RecordOptions.h"
#include "lang/Catalogue.h"
#include "ops/Operations.h"

#include <CLI/CLI.hpp>

#include <string>

namespace listora {

// The flags as typed.
struct RecordFlags {
    std::string column;
    bool header = false;
    std::string delimiter;
    std::string excludeColumn;
};

// Adds --column, --header and --delimiter (and --exclude-column where the operation reads an exclude
// file). An operation that takes no column gets them hidden, so that it can refuse them by name.
void addRecordFlags(CLI::App& sub, const Operation& op, RecordFlags& flags);

// The record options the flags ask for, in `options`; the reason they are unusable, in the catalogue's
// words, or empty.
std::string recordOptionsOf(const RecordFlags& flags, RecordOptions& options, const Catalogue& texts);

} // namespace listora
