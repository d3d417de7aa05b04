// Times in-process list work on one file and prints "name seconds" lines for run-bench.sh.
#include "list/LineList.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace listora;

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_bench FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    {
        LineList lines;
        lines.loadLines(path);
        const auto start = std::chrono::steady_clock::now();
        lines.sortLines();
        std::printf("sort-lines %.3f\n", seconds(start));
    }
    {
        const auto start = std::chrono::steady_clock::now();
        LineList lines;
        lines.setSortedMode(true); // repeats are dropped as the file loads
        lines.loadLines(path);
        std::printf("sorted-load-unique %.3f %d\n", seconds(start), lines.lineCount());
    }
    return 0;
}
