// The console output of Google Benchmark, followed by a table of every
// figure beside the whole-screen write measured in the same run: the median
// of the repetitions, their spread (fastest and slowest), the ratio of the
// median to the baseline's, and the goal where there is one.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace opamp::bench {

// The benchmark every ratio is taken to.
inline constexpr const char* kBaselineName = "baseline/screen_memset";

// A benchmark whose iteration does `count` units of work (keys, frames)
// reports it with this counter; its figure is then the time of one unit.
inline constexpr const char* kUnitsCounter = "units";

class BaselineReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The table as Markdown.
    [[nodiscard]] std::string markdown() const;

private:
    struct Row {
        std::string name;
        std::vector<double> seconds;  // one unit, per repetition
    };
    [[nodiscard]] const Row* baseline() const;

    std::vector<Row> rows_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace opamp::bench
