// Work over a range of items split into consecutive parts, run side by side on the machine's cores.
#pragma once

#include "run/Progress.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace listora {

// How many parts `amount` items make, each of at least `minimumPerPart` (below that a thread costs
// more than it saves), one a core and eight at most.
inline size_t partCount(size_t amount, size_t minimumPerPart)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<size_t>(1, std::min({cores, size_t{8}, amount / minimumPerPart}));
}

// Calls work(part, first, last) for each of `parts` consecutive stretches of [0, amount): the first
// part on this thread, the others on threads of their own with this thread's progress sink. Waits
// for all, then rethrows the first failure, in part order.
template <typename Work> void runInParts(size_t amount, size_t parts, Work&& work)
{
    std::vector<std::exception_ptr> errors(parts);
    ProgressSink* const sink = currentProgressSink();
    const auto runPart = [&](size_t part) {
        const ProgressScope scope(sink);
        try {
            work(part, amount * part / parts, amount * (part + 1) / parts);
        } catch (...) {
            errors[part] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(parts - 1);
    for (size_t part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(runPart, part);
        } catch (const std::system_error&) {
            runPart(part); // no thread to be had: the part runs here instead
        }
    }
    runPart(0);
    for (std::thread& helper : helpers)
        helper.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace listora
