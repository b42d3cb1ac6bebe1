// How the value pages write their figures: a table of ranges for each kind
// of figure, each range with its mask (see formatNumber) and its unit, and
// one engine that picks the range of a value. What a figure too large for
// its range's mask becomes is a property of each table.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <string>

namespace opamp::machinery {

// One range: the values from `from` up to the next range's `from` are
// written with `mask`, in `unit`s.
struct FormatRange {
    float from;
    const char* mask;
    float unit;
};

// How a value becomes a count of its unit: divided by the unit's size (kΩ:
// 1000 Ω), or multiplied by the units per base unit (nF: 1e9 per farad).
// The two round differently in single precision, so each table says which.
enum class Scaling { DivideByUnit, MultiplyByUnit };

struct FormatTable {
    // Lowest first; the first range also holds everything below the second.
    std::span<const FormatRange> ranges;
    Scaling scaling;
    // Outside [lowest, below), and for what is not a number, the table has
    // no text: the field keeps the text it had.
    float lowest = -std::numeric_limits<float>::infinity();
    float below = std::numeric_limits<float>::infinity();
};

// A figure that its range's mask has no room for takes the next range's
// format, which has room for what it rounds to (9.99 kΩ in "#.#kΩ" reads
// "10kΩ"), and past the last range the digits it needs in that range's
// unit: a pupil never sees the mask's "%" overflow form.
std::optional<std::string> format(const FormatTable& table, float value);
// The same, with no text as "".
std::string formatOrEmpty(const FormatTable& table, float value);

// The tables of the multivibrator pages, in "kOhm" and "uF": resistors with
// two ("#.#kOhm", "####kOhm"), three (and "##kOhm") and four ranges (and
// "###kOhm", "##.#MOhm"), each then in MOhm up to "###MOhm"; capacitors
// from "##.#nF" over "#.#uF" to "###uF"; frequencies from "#.##nHz"
// (below 1 Hz in nHz, uHz and mHz) up to "###GHz";
// period and times from 0.1 µs, the period with a "####ms" range from
// 1 s, both in seconds from 10 s and 1 s and in Ms from 100 000 s (where
// "#####s" ends: a period of 33.6 Ms keeps to its place in a fraction).
// The duty ratio "##.##" and the
// divider factor "##", each with room for more digits above 100.
extern const FormatTable kOhms2, kOhms3, kOhmsMega;
extern const FormatTable kFarads;
extern const FormatTable kHertz, kPeriod, kTime;
// Voltages "##.##V" and "##.##Vss" from 0.1 V, below in mV and uV.
extern const FormatTable kRatio, kDivider, kVolts, kPeakToPeak;
std::string voltFormat(float volts);        // kVolts
std::string peakToPeakFormat(float volts);  // kPeakToPeak
std::string ratioFormat(float ratio);       // kRatio
std::string dividerFormat(float factor);    // kDivider

// The tables of the oscillator pages, in "Ω" and "µF": "###Ω", "#.#kΩ",
// "##kΩ", "###kΩ", "##.#MΩ"; "##.#nF", "##nF", "###nF", "##.#µF", and
// "###µF" from 100 µF up, where "##.#µF" has no room, "####µF" from 1 mF
// (the twin-T's C3 of a typed 999 µF). A resistance below 1 Ω (the twin-T's
// R3 of a typed R of 1 Ω; never accepted as a value) is written "#.##Ω".
// The dialog's echo has kΩ and MΩ only, and a plain "u" for µ.
extern const FormatTable kResistance, kCapacitance;
extern const FormatTable kEntryResistance, kEntryCapacitance;
// fo below 1 Hz in mHz and µHz, three figures; then in whole hertz
// ("###Hz") and from 1 kHz in kHz: "##.##kHz" on the
// Wien-bridge page, " ###Hz" and "###.##kHz" on the twin-T page; then in
// MHz, up to the 1.6 GHz of 1 Ω and 0.1 nF.
extern const FormatTable kWienFrequency, kTwinTFrequency;
// The gain v = 1/k the Wien bridge needs: "##.#", whole above 100.
// Its feedback factor k = Ue/Ua: "#.###", below 0.1 three figures with
// m, µ and n ("1.00µ"). Ue: "##.#Vss" from 1 V, below in mV and uV.
extern const FormatTable kGainFactor, kFeedbackFactor, kOscillatorPeakToPeak;

}  // namespace opamp::machinery
