/*
 * Keeps the time per unit of each successful repetition while the console output runs, and turns
 * these into a Markdown table at the end. ReportRuns files a time under its benchmark's name:
 * rows_ holds the rows in order of first appearance, and index_ maps a name to its place there.
 * markdown only reads them, so it can be called again after Finalize, as main does for the table
 * file.
 */
#include "BaselineReporter.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace opamp::bench {

namespace {

struct Goal {
    const char* prefix;
    const char* text;
    // Whether the median per unit (seconds) and its ratio to the baseline meet it.
    bool (*met)(double seconds, double ratio);
};

// The performance goals, by the start of the benchmark's name.
constexpr Goal kGoals[] = {
    {"key/", "≤ 10×", [](double, double ratio) { return ratio <= 10.0; }},
    {"replay/", "≥ 20,000 keys/s", [](double s, double) { return s > 0 && 1.0 / s >= 20000.0; }},
    {"start/headless", "≤ 5 ms", [](double s, double) { return s <= 0.005; }},
    {"desktop/first_frame", "≤ 150 ms", [](double s, double) { return s <= 0.150; }},
    {"desktop/key_cpu", "≤ 1 ms", [](double s, double) { return s <= 0.001; }},
    {"desktop/idle_cpu", "0 %", [](double s, double) { return s <= 0.0005; }},
};

// The first prefix that starts the name wins, so key/bistable takes the key/ goal; null, as for
// the primitive/ names, leaves the goal column blank.
const Goal* goalOf(const std::string& name) {
    for (const Goal& g : kGoals) {
        if (name.rfind(g.prefix, 0) == 0) return &g;
    }
    return nullptr;
}

// Sorts its own copy, so the row's times stay as they were. The list must not be empty; ReportRuns
// adds a time as soon as it creates a row. An even count averages the middle two: 1, 2, 4, 9 gives
// 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A duration with a unit that keeps three or four digits.
std::string duration(double s) {
    char buf[32];
    if (s >= 1.0)
        std::snprintf(buf, sizeof buf, "%.3g s", s);
    else if (s >= 1e-3)
        std::snprintf(buf, sizeof buf, "%.3g ms", s * 1e3);
    else if (s >= 1e-6)
        std::snprintf(buf, sizeof buf, "%.3g µs", s * 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.3g ns", s * 1e9);
    return buf;
}

std::string figure(const std::string& name, double s) {
    // 0.00004 s a key reads as 25000 keys/s; a zero time falls through to duration instead of
    // being divided by.
    if (name.rfind("replay/", 0) == 0 && s > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f keys/s", 1.0 / s);
        return buf;
    }
    if (name.rfind("desktop/idle_cpu", 0) == 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f %%", s * 100.0);  // CPU seconds per second
        return buf;
    }
    return duration(s);
}

}  // namespace

void BaselineReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate runs (mean, median and so on) would otherwise count as further repetitions,
        // and zero iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        double units = 1.0;
        if (const auto it = run.counters.find(kUnitsCounter);
            it != run.counters.end() && it->second.value > 0)
            units = it->second.value;
        // The accumulated time covers all iterations: 0.03 s for one iteration of 60 units makes
        // 0.0005 s a unit.
        const double seconds =
            run.real_accumulated_time / static_cast<double>(run.iterations) / units;
        const std::string name = run.run_name.function_name;
        // For a new name, rows_.size() is the place the push_back below fills; a later repetition
        // finds that place and joins the same row.
        auto [it, fresh] = index_.try_emplace(name, rows_.size());
        if (fresh) rows_.push_back({name, {}});
        rows_[it->second].seconds.push_back(seconds);
    }
}

const BaselineReporter::Row* BaselineReporter::baseline() const {
    const auto it = index_.find(kBaselineName);
    return it == index_.end() ? nullptr : &rows_[it->second];
}

std::string BaselineReporter::markdown() const {
    std::ostringstream out;
    const Row* base = baseline();
    const double baseSeconds = base != nullptr ? median(base->seconds) : 0.0;
    out << "| figure | median | fastest – slowest | × baseline | goal |\n";
    out << "|---|---:|---:|---:|---|\n";
    for (const Row& row : rows_) {
        const double m = median(row.seconds);
        const auto [lo, hi] = std::minmax_element(row.seconds.begin(), row.seconds.end());
        const double ratio = baseSeconds > 0 ? m / baseSeconds : 0.0;
        // The desktop's figures (a window's time, CPU time, a share of a
        // core) are not of the kind a screen write is: no ratio.
        const bool desktop = row.name.rfind("desktop/", 0) == 0;
        char ratioText[32] = "–";
        // From 100 up, %.2g would switch to an exponent (123 as 1.2e+02), so whole digits are
        // printed.
        if (baseSeconds > 0 && !desktop)
            std::snprintf(ratioText, sizeof ratioText, ratio >= 100 ? "%.0f" : "%.2g", ratio);
        std::string goal;
        if (const Goal* g = goalOf(row.name))
            goal = std::string(g->text) + (g->met(m, ratio) ? " met" : " **not met**");
        out << "| " << row.name << " | " << figure(row.name, m) << " | " << figure(row.name, *lo)
            << " – " << figure(row.name, *hi) << " | " << ratioText << " | " << goal << " |\n";
    }
    if (base == nullptr) {
        out << "\nThe baseline was not in this run: no ratios.\n";
    } else {
        out << "\n"
            << base->seconds.size()
            << " repetitions; the baseline writes every pixel of the screen once (memset of "
               "640 × 480 bytes), median "
            << duration(baseSeconds) << ".\n";
    }
    return out.str();
}

void BaselineReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::fputs("\n", stdout);
    // fputs, since the table can hold percent signs that printf would take for conversions.
    std::fputs(markdown().c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace opamp::bench
