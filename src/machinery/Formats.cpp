#include "machinery/Formats.hpp"

#include <cmath>
#include <limits>

#include "platform/Numbers.hpp"

namespace opamp::machinery {

namespace {

constexpr auto Divide = Scaling::DivideByUnit;
constexpr auto Multiply = Scaling::MultiplyByUnit;

// Each table ends in ranges of larger units, so that what the keys and the
// dialogs reach (up to 999 MΩ and 999 µF) and what the circuits make of it
// has a format with its unit.
constexpr FormatRange kOhms2Ranges[] = {{0, "#.#kOhm", 1000},
                                        {10e3F, "####kOhm", 1000},
                                        {10e6F, "##.#MOhm", 1e6F},
                                        {100e6F, "###MOhm", 1e6F}};
constexpr FormatRange kOhms3Ranges[] = {
    {0, "#.#kOhm", 1000},      {10e3F, "##kOhm", 1000},   {100e3F, "####kOhm", 1000},
    {10e6F, "##.#MOhm", 1e6F}, {100e6F, "###MOhm", 1e6F},
};
constexpr FormatRange kOhmsMegaRanges[] = {
    {0, "#.#kOhm", 1000},     {10e3F, "##kOhm", 1000},   {100e3F, "###kOhm", 1000},
    {1e6F, "##.#MOhm", 1e6F}, {100e6F, "###MOhm", 1e6F},
};
constexpr FormatRange kFaradsRanges[] = {
    {0, "##.#nF", 1e9F},    {10e-9F, "###nF", 1e9F},  {1e-6F, "#.#uF", 1e6F},
    {10e-6F, "##uF", 1e6F}, {100e-6F, "###uF", 1e6F},
};
// Below 1 Hz, where "##.#Hz" would keep one figure or none (a slow astable
// shows 29.8 nHz, not 0.0 Hz), three figures in mHz, µHz and nHz.
constexpr FormatRange kHertzRanges[] = {
    {0, "#.##nHz", 1e-9F},     {1e-8F, "##.#nHz", 1e-9F}, {1e-7F, "###nHz", 1e-9F},
    {1e-6F, "#.##uHz", 1e-6F}, {1e-5F, "##.#uHz", 1e-6F}, {1e-4F, "###uHz", 1e-6F},
    {1e-3F, "#.##mHz", 1e-3F}, {1e-2F, "##.#mHz", 1e-3F}, {0.1F, "###mHz", 1e-3F},
    {1, "##.#Hz", 1},          {100.0F, "###Hz", 1},      {1e3F, "#.##kHz", 1000},
    {10e3F, "##.#kHz", 1000},  {100e3F, "###kHz", 1000},  {1e6F, "#.##MHz", 1e6F},
    {10e6F, "##.#MHz", 1e6F},  {100e6F, "###MHz", 1e6F},  {1e9F, "#.##GHz", 1e9F},
    {10e9F, "##.#GHz", 1e9F},  {100e9F, "###GHz", 1e9F},
};
constexpr FormatRange kPeriodRanges[] = {
    {0, "#.###us", 1e6F},      {1e-6F, "#.##us", 1e6F},  {10e-6F, "##.#us", 1e6F},
    {0.1e-3F, "#.##ms", 1e3F}, {1e-3F, "##.##ms", 1e3F}, {0.1F, "###.#ms", 1e3F},
    {1.0F, "####ms", 1e3F},    {10.0F, "##.##s", 1},     {100.0F, "#####s", 1},
    {1e5F, "#.###Ms", 1e-6F},  {1e6F, "#.##Ms", 1e-6F},  {1e7F, "##.#Ms", 1e-6F},
    {1e8F, "###Ms", 1e-6F},
};
constexpr FormatRange kTimeRanges[] = {
    {0, "#.###us", 1e6F},       {1e-6F, "#.##us", 1e6F},  {10e-6F, "##.#us", 1e6F},
    {0.1e-3F, "#.###ms", 1e3F}, {1e-3F, "##.##ms", 1e3F}, {0.1F, "###.#ms", 1e3F},
    {1.0F, "##.##s", 1},        {100.0F, "#####s", 1},    {1e5F, "#.###Ms", 1e-6F},
    {1e6F, "#.##Ms", 1e-6F},    {1e7F, "##.#Ms", 1e-6F},  {1e8F, "###Ms", 1e-6F},
};
// Uref of a small R2 against a large R1: below 0.1 V, where "##.##V" would
// keep one figure or none, three figures in mV and µV (down to the 1.5 µV
// of 100 Ω against 999 MΩ).
constexpr FormatRange kVoltRanges[] = {
    {0, "#.##uV", 1e-6F},     {1e-5F, "##.#uV", 1e-6F}, {1e-4F, "###uV", 1e-6F},
    {1e-3F, "#.##mV", 1e-3F}, {1e-2F, "##.#mV", 1e-3F}, {0.1F, "##.##V", 1},
};
constexpr FormatRange kPeakToPeakRanges[] = {
    {0, "#.##uVss", 1e-6F},     {1e-5F, "##.#uVss", 1e-6F}, {1e-4F, "###uVss", 1e-6F},
    {1e-3F, "#.##mVss", 1e-3F}, {1e-2F, "##.#mVss", 1e-3F}, {0.1F, "##.##Vss", 1},
};
constexpr FormatRange kRatioRanges[] = {{0, "##.##", 1}, {100.0F, "#####", 1}};
constexpr FormatRange kDividerRanges[] = {{0, "##", 1}, {100.0F, "###", 1}};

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
    {1e-6F, "##.#µF", 1e6F}, {1e-4F, "###µF", 1e6F}, {1e-3F, "####µF", 1e6F},
};
constexpr FormatRange kEntryCapacitanceRanges[] = {
    {0, "##.#nF", 1e9F},   {1e-8F, "###nF", 1e9F}, {1e-6F, "#.#uF", 1e6F},
    {1e-5F, "##uF", 1e6F}, {1e-4F, "###uF", 1e6F},
};

// fo reaches 1.6 GHz with 1 Ω and 0.1 nF, and 1.59 µHz with 99.9 MΩ and
// 999 µF: below 1 Hz three figures in mHz and µHz.
constexpr FormatRange kWienFrequencyRanges[] = {
    {0, "#.##µHz", 1e-6F},     {1e-5F, "##.#µHz", 1e-6F}, {1e-4F, "###µHz", 1e-6F},
    {1e-3F, "#.##mHz", 1e-3F}, {1e-2F, "##.#mHz", 1e-3F}, {0.1F, "###mHz", 1e-3F},
    {1, "###Hz", 1},           {1000, "##.##kHz", 1000},  {100e3F, "###.#kHz", 1000},
    {1e6F, "##.##MHz", 1e6F},  {100e6F, "####MHz", 1e6F},
};
constexpr FormatRange kTwinTFrequencyRanges[] = {
    {0, " #.##µHz", 1e-6F},     {1e-5F, " ##.#µHz", 1e-6F}, {1e-4F, " ###µHz", 1e-6F},
    {1e-3F, " #.##mHz", 1e-3F}, {1e-2F, " ##.#mHz", 1e-3F}, {0.1F, " ###mHz", 1e-3F},
    {1, " ###Hz", 1},           {1000, "###.##kHz", 1000},  {1e6F, "####.##MHz", 1e6F}};
constexpr FormatRange kGainFactorRanges[] = {{0, "##.#", 1}, {100.0F, "#####", 1}};
// k falls to 1/999 000 with R1 = 99.9 MΩ against R2 = 100 Ω, and lower: below
// 0.1, where "#.###" keeps fewer figures or none and more decimals run
// "1/k = v" over the double rule, three figures with m, µ and n.
constexpr FormatRange kFeedbackFactorRanges[] = {
    {0, "#.##n", 1e-9F},     {1e-8F, "##.#n", 1e-9F}, {1e-7F, "###n", 1e-9F},
    {1e-6F, "#.##µ", 1e-6F}, {1e-5F, "##.#µ", 1e-6F}, {1e-4F, "###µ", 1e-6F},
    {1e-3F, "#.##m", 1e-3F}, {1e-2F, "##.#m", 1e-3F}, {0.1F, "#.###", 1},
};
// Ue below 1 V, where " 0.0Vss" would keep no figure, in mV and uV (a plain
// u: the text font beside the schematic has no µ).
constexpr FormatRange kOscillatorPeakToPeakRanges[] = {
    {0, "#.##uVss", 1e-6F},     {1e-5F, "##.#uVss", 1e-6F}, {1e-4F, "###uVss", 1e-6F},
    {1e-3F, "#.##mVss", 1e-3F}, {1e-2F, "##.#mVss", 1e-3F}, {0.1F, "###mVss", 1e-3F},
    {1, "##.#Vss", 1},
};

float scaled(Scaling scaling, float value, float unit) {
    return scaling == Scaling::DivideByUnit ? value / unit : value * unit;
}

}  // namespace

const FormatTable kOhms2{kOhms2Ranges, Divide};
const FormatTable kOhms3{kOhms3Ranges, Divide};
const FormatTable kOhmsMega{kOhmsMegaRanges, Divide};
const FormatTable kFarads{kFaradsRanges, Multiply};
const FormatTable kHertz{kHertzRanges, Divide};
const FormatTable kPeriod{kPeriodRanges, Multiply, 0.1e-6F};
const FormatTable kTime{kTimeRanges, Multiply, 0.1e-6F};
const FormatTable kVolts{kVoltRanges, Divide};
const FormatTable kPeakToPeak{kPeakToPeakRanges, Divide};
const FormatTable kRatio{kRatioRanges, Divide};
const FormatTable kDivider{kDividerRanges, Divide};

const FormatTable kResistance{kResistanceRanges, Divide};
const FormatTable kCapacitance{kCapacitanceRanges, Multiply};
const FormatTable kEntryResistance{kEntryResistanceRanges, Divide};
const FormatTable kEntryCapacitance{kEntryCapacitanceRanges, Multiply};
const FormatTable kWienFrequency{kWienFrequencyRanges, Divide};
const FormatTable kTwinTFrequency{kTwinTFrequencyRanges, Divide};
const FormatTable kGainFactor{kGainFactorRanges, Divide};
const FormatTable kFeedbackFactor{kFeedbackFactorRanges, Divide};
const FormatTable kOscillatorPeakToPeak{kOscillatorPeakToPeakRanges, Divide};

std::optional<std::string> format(const FormatTable& table, float value) {
    if (std::isnan(value) || !(value >= table.lowest) || !(value < table.below)) return {};
    const std::span<const FormatRange> ranges = table.ranges;
    std::size_t i = 0;
    while (i + 1 < ranges.size() && value >= ranges[i + 1].from) ++i;
    std::string text = formatNumber(ranges[i].mask, scaled(table.scaling, value, ranges[i].unit));
    while (text.starts_with('%') && ++i < ranges.size())
        text = formatNumber(ranges[i].mask, scaled(table.scaling, value, ranges[i].unit));
    // Past the last range the figure takes the digits it needs, in the last
    // range's unit.
    if (text.starts_with('%')) text.erase(0, 1);
    return text;
}

std::string formatOrEmpty(const FormatTable& table, float value) {
    return format(table, value).value_or("");
}

std::string voltFormat(float volts) { return formatOrEmpty(kVolts, volts); }
std::string peakToPeakFormat(float volts) { return formatOrEmpty(kPeakToPeak, volts); }
std::string ratioFormat(float ratio) { return formatOrEmpty(kRatio, ratio); }
std::string dividerFormat(float factor) { return formatOrEmpty(kDivider, factor); }

}  // namespace opamp::machinery
