// What the Wien-bridge and the twin-T oscillator pages share: their
// section headings, the supply values written over the schematic, the step
// keys of R1 and C1 and the F10 dialog.
#pragma once

#include <span>

#include "machinery/OscillatorValues.hpp"
#include "shell/PageSkeleton.hpp"

namespace opamp::circuits {

using machinery::OscillatorValues;

inline constexpr SectionHeading kOscillatorHeadings[] = {
    kCircuitHeading,
    kDescriptionHeading,
    {0, 254, 115, 5, "Dimensionierung"},
    {420, 222, 631, 427, "Bodediagramm + Oszillogramme"},
};

// The text styles of both pages.
namespace styles {
inline constexpr TextStyle kText{&Colours::mainInk, fonts::textFont, 0};
inline constexpr TextStyle kSmall{&Colours::mainInk, fonts::smallFont, 0};
inline constexpr TextStyle kSmall1{&Colours::mainInk, fonts::smallFont, 1};
inline constexpr TextStyle kAccent{&Colours::accentInk, fonts::smallFont, 0};
inline constexpr TextStyle kAccentText{&Colours::accentInk, fonts::textFont, 0};
inline constexpr TextStyle kGrey{&Colours::greyInk, fonts::smallFont, 0};
inline constexpr TextStyle kGrey1{&Colours::greyInk, fonts::smallFont, 1};
inline constexpr TextStyle kVolts{&Colours::voltageInk, fonts::smallFont, 0};
inline constexpr TextStyle kVolts1{&Colours::voltageInk, fonts::smallFont, 1};
}  // namespace styles

// The lines both descriptions share, in their places. The condition says
// that k must be the reciprocal of v, since k · v = 1.
inline constexpr TextStyle kDescriptionText = styles::kText;
// clang-format off
inline constexpr TextBlock kAmplifierLines[] = {
    kDescriptionText(4, 71, "3. Verstärker zum Ausgleich der Rückkoppelverluste = Operationsverstärker"),
    kDescriptionText(4, 83, "4. Amplitudenbegrenzung (Amplitudenregelung), damit der Verstärker nicht übersteuert "),
};
inline constexpr TextBlock kConditionLines[] = {
    kDescriptionText(4, 107, "Dabei muss die Schwingungsbedingung k * v = 1 erfüllt sein, d.h. der Kopplungsfaktor k"),
    kDescriptionText(4, 119, "muss gleich dem Kehrwert von v sein: k = 1/v. Der Kopplungsfaktor k = Ue/Ua ist beim"),
};
inline constexpr TextBlock kBuildUpLine =
    kDescriptionText(4, 155, "schaukelt sich hoch und ergibt die Oszillatorfrequenz. Der Operationsverstärker benötigt");
inline constexpr TextBlock kLimitingLines[] = {
    kDescriptionText(4, 179, "Wird k * v > 1 , so übersteuert der Oszillator und die Sinusschwingung ist verzerrt."),
    kDescriptionText(4, 191, "Wird k * v < 1 , so reißt die Schwingung ab. Ein Sinusoszillator muss zum Anschwingen"),
    kDescriptionText(4, 203, "auf k * v > 1 eingestellt sein. Die Amplitudenbegrenzung hat die Aufgabe, automatisch"),
    kDescriptionText(4, 215, "die Verstärkung auf k * v = 1 zurückzuregeln und zu halten. Bei zu großer Amplitude wer-"),
    kDescriptionText(4, 227, "den die Dioden niederohmiger und koppeln mehr gegen. => Die Verstärkung wird kleiner."),
    kDescriptionText(4, 239, "Sinkt die Ausgangsspannung, so werden die Dioden hochohmiger. => vu wird größer."),
};
// clang-format on

// The description line by line: the page's own lines 1-3, 6, 9-10 and 12
// (`own`, in this order, seven blocks) with the shared ones between them.
void drawDescription(App& app, std::span<const TextBlock> own);

// "+15V" and "-15V" in place of the schematic's "+UB" and "-UB": a box in
// paper over each, the text at the schematic offset dx `textDx`.
void schematicSupplyValues(App& app, float textDx);

// The cursor keys step R1 (up, down) and C1 (right, left) of `values`, F10
// opens the new-values dialog with the page's fields.
template <class State>
void installOscillatorKeys(App& app, PageState<State>& s, OscillatorValues State::*values,
                           machinery::ValueFields& fields,
                           const machinery::OscillatorDialogFields& dialog);

// Erases the oscillogram's interior and its time labels, the longest of
// which ("200µs" at x 588) reach past the frame to x 616.
void eraseOscillogram(App& app);

// One press of a step key: the first or second resistor or capacitor one
// step up (+1) or down (-1), the step sizes of its pair brought up to date
// first from the values before the change.
enum class Member { first, second };
void stepResistance(App& app, OscillatorValues& v, Member m, int direction);
void stepCapacitance(App& app, OscillatorValues& v, Member m, int direction);

template <class State>
void installOscillatorKeys(App& app, PageState<State>& s, OscillatorValues State::*values,
                           machinery::ValueFields& fields,
                           const machinery::OscillatorDialogFields& dialog) {
    const auto resistor = [&app, values](int direction) {
        return [&app, values, direction](State& st) {
            stepResistance(app, st.*values, Member::first, direction);
        };
    };
    const auto capacitor = [&app, values](int direction) {
        return [&app, values, direction](State& st) {
            stepCapacitance(app, st.*values, Member::first, direction);
        };
    };
    s.onKey(keys::CursorUp, resistor(+1));
    s.onKey(keys::CursorDown, resistor(-1));
    s.onKey(keys::CursorRight, capacitor(+1));
    s.onKey(keys::CursorLeft, capacitor(-1));
    s.onKey(keys::F10, [&app, values, &fields, dialog](State& st) {
        machinery::enterOscillatorValues(app, st.*values, fields, dialog);
    });
}

}  // namespace opamp::circuits
