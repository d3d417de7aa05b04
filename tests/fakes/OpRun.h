// One run of an operation over source files written to a fresh folder, its output to out.txt there.
#pragma once

#include "fakes/Runs.h"
#include "fakes/TempDir.h"

#include <string>
#include <vector>

namespace listora::testing {

struct OpRun {
    using Lines = std::vector<std::string>;

    TempDir dir;
    Request request;
    Result result;

    // Each entry of `sources` becomes a file, source0.txt, source1.txt, ..., in that order.
    explicit OpRun(const std::vector<Lines>& sources, bool append = false, bool withCounts = false)
    {
        for (const Lines& lines : sources)
            request.sources.push_back(
                dir.writeLines("source" + std::to_string(request.sources.size()) + ".txt", lines));
        request.outputPath = out();
        request.append = append;
        request.withCounts = withCounts;
    }
    std::string out() const { return dir.path("out.txt"); }
    std::string deleted() const { return dir.path("out_Del.txt"); }
    // Runs the operation, keeping its result; returns the lines it left in the output.
    Lines run(const std::string& operation)
    {
        result = runNamed(operation, request);
        return readLines(out());
    }
};

} // namespace listora::testing
