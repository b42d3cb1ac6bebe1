#include "machinery/Formats.hpp"

#include <cmath>
#include <limits>

#include "platform/Numbers.hpp"

namespace opamp::machinery {

namespace {

constexpr auto Divide = Scaling::DivideByUnit;
constexpr auto Multiply = Scaling::MultiplyByUnit;
constexpr auto Percent = Overflow::PercentForm;
constexpr auto Next = Overflow::NextRange;

constexpr FormatRange kOhms2Ranges[] = {{0, "#.#kOhm", 1000}, {10e3F, "####kOhm", 1000}};
constexpr FormatRange kOhms3Ranges[] = {
    {0, "#.#kOhm", 1000}, {10e3F, "##kOhm", 1000}, {100e3F, "####kOhm", 1000}};
constexpr FormatRange kOhmsMegaRanges[] = {
    {0, "#.#kOhm", 1000},
    {10e3F, "##kOhm", 1000},
    {100e3F, "###kOhm", 1000},
    {1e6F, "##.#MOhm", 1e6F},
};
constexpr FormatRange kFarads4Ranges[] = {
    {0, "##.#nF", 1e9F}, {10e-9F, "###nF", 1e9F}, {1e-6F, "#.#uF", 1e6F}, {10e-6F, "##uF", 1e6F}};
constexpr FormatRange kFarads3Ranges[] = {
    {0, "##.#nF", 1e9F}, {10e-9F, "###nF", 1e9F}, {1e-6F, "#.#uF", 1e6F}};
constexpr FormatRange kHertzRanges[] = {
    {0, "##.#Hz", 1},         {100.0F, "###Hz", 1},     {1e3F, "#.##kHz", 1000},
    {10e3F, "##.#kHz", 1000}, {100e3F, "###kHz", 1000},
};
constexpr FormatRange kPeriodRanges[] = {
    {0, "#.###us", 1e6F},      {1e-6F, "#.##us", 1e6F},  {10e-6F, "##.#us", 1e6F},
    {0.1e-3F, "#.##ms", 1e3F}, {1e-3F, "##.##ms", 1e3F}, {0.1F, "###.#ms", 1e3F},
    {1.0F, "####ms", 1e3F},
};
constexpr FormatRange kTimeRanges[] = {
    {0, "#.###us", 1e6F},       {1e-6F, "#.##us", 1e6F},  {10e-6F, "##.#us", 1e6F},
    {0.1e-3F, "#.###ms", 1e3F}, {1e-3F, "##.##ms", 1e3F}, {0.1F, "###.#ms", 1e3F},
};

constexpr FormatRange kResistanceRanges[] = {
    {0, "#.##Ω", 1},       {1, "###Ω", 1},          {1000, "#.#kΩ", 1000},
    {10000, "##kΩ", 1000}, {100000, "###kΩ", 1000}, {1000000, "##.#MΩ", 1000000},
};
constexpr FormatRange kEntryResistanceRanges[] = {
    {0, "#.#kΩ", 1000},
    {10000, "##kΩ", 1000},
    {100000, "###kΩ", 1000},
    {1000000, "##.#MΩ", 1000000},
};
constexpr FormatRange kCapacitanceRanges[] = {
    {0, "##.#nF", 1e9F},     {1e-8F, "##nF", 1e9F},  {9.9e-8F, "###nF", 1e9F},
    {1e-6F, "##.#µF", 1e6F}, {1e-4F, "###µF", 1e6F},
};
constexpr FormatRange kEntryCapacitanceRanges[] = {
    {0, "##.#nF", 1e9F},   {1e-8F, "###nF", 1e9F}, {1e-6F, "#.#uF", 1e6F},
    {1e-5F, "##uF", 1e6F}, {1e-4F, "###uF", 1e6F},
};

constexpr FormatRange kWienFrequencyRanges[] = {{0, "###Hz", 1}, {1000, "##.##kHz", 1000}};
constexpr FormatRange kTwinTFrequencyRanges[] = {{0, " ###Hz", 1}, {1000, "###.##kHz", 1000}};

float scaled(Scaling scaling, float value, float unit) {
    return scaling == Scaling::DivideByUnit ? value / unit : value * unit;
}

}  // namespace

const FormatTable kOhms2{kOhms2Ranges, Divide, Percent};
const FormatTable kOhms3{kOhms3Ranges, Divide, Percent};
const FormatTable kOhmsMega{kOhmsMegaRanges, Divide, Percent};
const FormatTable kFarads4{kFarads4Ranges, Multiply, Percent};
const FormatTable kFarads3{kFarads3Ranges, Multiply, Percent};
const FormatTable kHertz{kHertzRanges, Divide, Percent, -std::numeric_limits<float>::infinity(),
                         1e6F};
const FormatTable kPeriod{kPeriodRanges, Multiply, Percent, 0.1e-6F};
const FormatTable kTime{kTimeRanges, Multiply, Percent, 0.1e-6F};

const FormatTable kResistance{kResistanceRanges, Divide, Next};
const FormatTable kCapacitance{kCapacitanceRanges, Multiply, Next};
const FormatTable kEntryResistance{kEntryResistanceRanges, Divide, Next};
const FormatTable kEntryCapacitance{kEntryCapacitanceRanges, Multiply, Next};
const FormatTable kWienFrequency{kWienFrequencyRanges, Divide, Percent};
const FormatTable kTwinTFrequency{kTwinTFrequencyRanges, Divide, Percent};

std::optional<std::string> format(const FormatTable& table, float value) {
    if (std::isnan(value) || !(value >= table.lowest) || !(value < table.below)) return {};
    const std::span<const FormatRange> ranges = table.ranges;
    std::size_t i = 0;
    while (i + 1 < ranges.size() && value >= ranges[i + 1].from) ++i;
    std::string text = formatNumber(ranges[i].mask, scaled(table.scaling, value, ranges[i].unit));
    if (table.overflow == Overflow::NextRange) {
        while (text.starts_with('%') && ++i < ranges.size())
            text = formatNumber(ranges[i].mask, scaled(table.scaling, value, ranges[i].unit));
    }
    return text;
}

std::string formatOrEmpty(const FormatTable& table, float value) {
    return format(table, value).value_or("");
}

std::string voltFormat(float volts) { return formatNumber("##.##V", volts); }
std::string peakToPeakFormat(float volts) { return formatNumber("##.##Vss", volts); }
std::string ratioFormat(float ratio) { return formatNumber("##.##", ratio); }
std::string dividerFormat(float factor) { return formatNumber("##", factor); }

}  // namespace opamp::machinery
