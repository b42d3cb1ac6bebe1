// The values of the multivibrator pages: step sizes that follow the decade
// of a value, the step keys with their lower limits, the unit formats, and
// what a typed entry means. Pure functions; the pages hold the values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace opamp::machinery {

// Which step rule a resistor follows.
enum class ResistorRule {
    Charging,     // Rk: 100 Ω below 10 kΩ, 1 kΩ below 100 kΩ, 10 kΩ above
    Divider,      // R1, R2: as Rk, and 100 kΩ from 1 MΩ
    DutyDivider,  // R1, R2 of the variable-duty page: 1 kΩ below 100 kΩ, 10 kΩ above
};

float resistorStep(float ohms, ResistorRule rule);
// The capacitor step; `previous` when C1 lies outside every range (100 µF and more).
float capacitorStep(float farads, float previous);
// The step of the trigger frequency; `previous` below 1 Hz.
float triggerFrequencyStep(float hertz, float previous);

// A value rounded to a whole multiple of its step, so that stepping reaches
// the decade values exactly and the next step is that of the new decade.
float onGrid(float value, float step);

// The step keys. Up adds the step; down subtracts it. A resistor (and the
// trigger frequency) whose result is not positive becomes the step, or
// stays where it is when it was smaller; C1 never goes below 0.1 nF.
float stepUp(float value, float step);
float stepDownResistor(float value, float step);
float stepDownCapacitor(float value, float step);
// The trigger frequency steps down as a resistor does.
inline float stepDownFrequency(float value, float step) { return stepDownResistor(value, step); }

inline constexpr float kSmallestCapacitor = 0.1e-9F;

// The values the step keys act on, with their step sizes. Every key steps
// by the step of the decade its value has just before the press, so that
// presses arriving together before one redraw end where single ones do.
struct StepValues {
    float rkValue, c1Value, r1Value, r2Value;
    ResistorRule dividerRule = ResistorRule::Divider;  // R1 and R2
    float rkStep = 0, c1Step = 0, r1Step = 0, r2Step = 0;

    void computeStepSizes();
    void rkUp();
    void rkDown();
    void c1Up();
    void c1Down();
    void r1Up();
    void r1Down();
    void r2Up();
    void r2Down();
};

// The unit formats. No value: the value lies outside every range of the
// format, and its field keeps the text it had.
std::optional<std::string> ohmFormat2(float ohms);
std::optional<std::string> ohmFormat3(float ohms);
std::optional<std::string> ohmFormatMega(float ohms);
std::optional<std::string> capFormat4(float farads);
std::optional<std::string> capFormat3(float farads);
std::optional<std::string> freqFormat(float hertz);
std::optional<std::string> periodFormat(float seconds);
std::optional<std::string> timeFormat(float seconds);
std::string voltFormat(float volts);        // "##.##V"
std::string peakToPeakFormat(float volts);  // "##.##Vss"
std::string ratioFormat(float ratio);       // "##.##"
std::string dividerFormat(float factor);    // "##"

// What one typed entry of the new-values dialog does.
enum class EntryAction {
    Cancel,  // end the dialog; the values entered so far stay
    Keep,    // the value keeps its old value, the dialog goes on
    Set,     // the value becomes `value`
};
struct Entry {
    EntryAction action = EntryAction::Cancel;
    float value = 0;
};

// A resistor typed in kΩ. 0 (an empty entry) cancels; so does an entry the
// pages cannot work with: below 0.1 kΩ (the smallest value the keys step
// to), above 1 000 000 kΩ, or not a finite number.
Entry resistorEntry(float kiloOhms);
// A capacitor typed as a number and a unit letter, "22n" or "1.5u". An
// empty text cancels, and so does a value below 0.1 nF or above 1 F; any
// other last character keeps C1 as it was.
Entry capacitorEntry(std::string_view text);

}  // namespace opamp::machinery
