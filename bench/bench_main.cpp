// The benchmark suite's entry point: Google Benchmark's own options, and
// --table=FILE to write the table of figures beside the baseline as Markdown.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "BaselineReporter.hpp"

int main(int argc, char** argv) {
    std::string tableFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--table=", 8) == 0) {
            tableFile = argv[i] + 8;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    opamp::bench::BaselineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!tableFile.empty()) {
        std::ofstream out(tableFile, std::ios::trunc);
        out << reporter.markdown();
        if (!out) {
            std::fprintf(stderr, "opamp_bench: cannot write %s\n", tableFile.c_str());
            return 1;
        }
    }
    return 0;
}
