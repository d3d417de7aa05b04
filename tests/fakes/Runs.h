// Runs an operation by its command-line name, as the window and the command line do, for tests.
#pragma once

#include "lang/Catalogue.h"
#include "ops/Operations.h"
#include "run/Request.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace listora {

// Lets a failed expectation on an outcome print its name rather than a number.
inline void PrintTo(Outcome outcome, std::ostream* out)
{
    switch (outcome) {
    case Outcome::Done:
        *out << "Done";
        return;
    case Outcome::Refused:
        *out << "Refused";
        return;
    case Outcome::Failed:
        *out << "Failed";
        return;
    case Outcome::Cancelled:
        *out << "Cancelled";
        return;
    case Outcome::Error:
        *out << "Error";
        return;
    }
    *out << "Outcome(" << static_cast<int>(outcome) << ")";
}

namespace testing {

// The catalogue a run gets when no language file is loaded.
inline const Catalogue& defaultCatalogue()
{
    static const Catalogue texts = [] {
        Catalogue c;
        c.registerMessages();
        return c;
    }();
    return texts;
}

// A request over these sources, written to `outputPath`; every other field keeps its default. (Designated
// initializers would leave fields without initializers, which -Wextra reports.)
inline Request requestFor(std::vector<std::string> sources, std::string outputPath = {})
{
    Request request;
    request.sources = std::move(sources);
    request.outputPath = std::move(outputPath);
    return request;
}

// A misspelt name is a fault of the test, not a result to compare.
inline const Operation& operationNamed(const std::string& name)
{
    const Operation* operation = findOperation(name);
    if (!operation)
        throw std::invalid_argument("no operation named " + name);
    return *operation;
}

inline Result runNamed(const std::string& name, const Request& request, ProgressSink* progress = nullptr)
{
    return runOperation(operationNamed(name), request, defaultCatalogue(), progress);
}

inline Result runNamed(const std::string& name, const Request& request, const Catalogue& texts)
{
    return runOperation(operationNamed(name), request, texts);
}

} // namespace testing
} // namespace listora
