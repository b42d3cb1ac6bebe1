/*
 * Chooses the key steps for the oscillator's resistors and capacitors, asks for new values in a
 * dialog and picks the oscillogram's time scale with its labels. Each question prints its prompt,
 * turns the typed line into an Entry and hands that to a shared routine, whose result decides
 * whether the next question follows. The last time scale stays in app.oscillator for a frequency
 * that no band covers.
 */
#include "machinery/OscillatorValues.hpp"

#include <limits>
#include <string>

#include "machinery/Formats.hpp"
#include "platform/TextKit.hpp"

namespace opamp::machinery {

namespace {

// The "?" and the typed line at text row 23, column kAnswerColumn, in accentInk.
void atAnswer(App& app) {
    app.p.colour(app.colours.accentInk);
    app.p.locate(23, kAnswerColumn);
}

void showQuestion(App& app, int x, const char* question, const char* hint) {
    const int ink = app.colours.accentInk;
    app.drawText(353, x, ink, fonts::smallFont, 0, question);
    app.drawText(363, x, ink, fonts::smallFont, 0, hint);
}

// `x` must be the one given to showQuestion, 260 for resistors and 240 for capacitors, or the
// start of the prompt stays visible.
void eraseQuestion(App& app, int x) { app.p.fillBox(x, 353, kAnswerRight, 375, app.colours.paper); }

// One question; false when the dialog ends. A kept value is echoed as well.
bool answer(App& app, ValueFields& fields, int id, float& value, const Entry& entry,
            const FormatTable& echo, int questionX) {
    // The dialog blanked this box beforehand, so a kept value has to be echoed to reappear; Cancel
    // leaves the box blank.
    if (entry.action != EntryAction::Cancel) {
        if (entry.action == EntryAction::Set) value = entry.value;
        fields.echo(id, formatOrEmpty(echo, value));
    }
    eraseQuestion(app, questionX);
    return entry.action != EntryAction::Cancel;
}

bool askResistance(App& app, ValueFields& fields, int id, const char* question, float& ohms) {
    showQuestion(app, 260, question, "z.B. 5.6 für 5,6kΩ");
    atAnswer(app);
    // 5.6 is stored as 5600 Ω, 0 ends the dialog, and 0.0005, being 0.5 Ω, keeps the old value.
    const Entry entry = resistorEntry(app.p.inputNumber(kAnswerLength), kOscillatorResistors);
    return answer(app, fields, id, ohms, entry, kEntryResistance, 260);
}

bool askCapacitance(App& app, ValueFields& fields, int id, const char* question, float& farads) {
    showQuestion(app, 240, question, "z.B. 15n für 15nF");
    atAnswer(app);
    // "15n" is stored as 1.5e-8 F; "15" without a unit keeps the old value.
    const Entry entry = capacitorEntry(app.p.inputText(kAnswerLength), kOscillatorCapacitors);
    return answer(app, fields, id, farads, entry, kEntryCapacitance, 240);
}

// Labels and scales belong together: pixels per ms times the band's scale is 360 throughout. Here
// 40 pixels span 8 ms, so 5 · 72; in kLabels500 80 pixels span 1 ms, so 80 · 4.5.
constexpr TimeLabel kLabels5[] = {{450, "4ms"}, {490, "12ms"}, {530, "20ms"}, {590, "32ms"}};
constexpr TimeLabel kLabels50[] = {{450, "2ms"}, {490, "6ms"}, {530, "10ms"}, {590, "16ms"}};
constexpr TimeLabel kLabels100[] = {{510, "4ms"}, {590, "8ms"}};
constexpr TimeLabel kLabels200[] = {{510, "2ms"}, {590, "4ms"}};
constexpr TimeLabel kLabels500[] = {{510, "1ms"}, {590, "2ms"}};
constexpr TimeLabel kLabels2k[] = {{468, "0,1ms"}, {508, "0,2ms"}, {588, "0,4ms"}};
constexpr TimeLabel kLabels10k[] = {{468, "50µs"}, {508, "100µs"}, {588, "200µs"}};
constexpr TimeLabel kLabels50k[] = {{468, "25µs"}, {508, "50µs"}, {588, "100µs"}};

constexpr float kNoEnd = std::numeric_limits<float>::infinity();
// Each band ends where the next begins and the last is open, so there is no gap from 5 Hz up.
constexpr TimeBand kBands[] = {
    {5, 50, 72, kLabels5},
    {50, 100, 36, kLabels50},
    {100, 200, 18, kLabels100},
    {200, 500, 9, kLabels200},
    {500, 2000, 4.5F, kLabels500},
    {2000, 10000, 0.9F, kLabels2k},
    {10000, 50000, 0.45F, kLabels10k},
    {50000, kNoEnd, 0.225F, kLabels50k},
};

}  // namespace

void resistanceSteps(float r1, float r2, OscillatorMemory& memory) {
    memory.r1Step = stepOf(kResistorSteps, r1, memory.r1Step);
    memory.r2Step = stepOf(kResistorSteps, r2, memory.r2Step);
}

void capacitanceSteps(float c1, float c2, OscillatorMemory& memory) {
    memory.c1Step = stepOf(kCapacitorSteps, c1, memory.c1Step);
    memory.c2Step = stepOf(kCapacitorSteps, c2, memory.c2Step);
}

void enterOscillatorValues(App& app, OscillatorValues& values, ValueFields& fields,
                           const OscillatorDialogFields& ids) {
    // The step keys and F10 do nothing while the dialog asks.
    const Platform::TrapsSwallowed swallowed(app.p);
    // All four boxes go blank before the first question, so an early end leaves the unasked ones
    // empty until they are drawn again.
    for (const int id : {ids.r1, ids.c1, ids.r2, ids.c2}) fields.eraseBox(id);
    // Each answer counts at once, so ending early keeps those typed before.
    askResistance(app, fields, ids.r1, "Wählen Sie R1 in kΩ !", values.r1) &&
        askCapacitance(app, fields, ids.c1, "Wählen Sie C1 n=nF/u=µF !", values.c1) &&
        askResistance(app, fields, ids.r2, "Wählen Sie R2 in kΩ !", values.r2) &&
        askCapacitance(app, fields, ids.c2, "Wählen Sie C2 n=nF/u=µF !", values.c2);
}

std::span<const TimeBand> oscillatorTimeBands() { return kBands; }

float chooseOscillatorTimeBase(App& app, float fo) {
    const TimeBand* band = bandOf(kBands, fo);
    // Without a band no labels are drawn and the previous scale stays in force.
    if (band == nullptr) return app.oscillator.timeBase;
    app.oscillator.timeBase = band->scale;
    for (const TimeLabel& label : band->labels)
        app.drawText(454, label.x, app.colours.mainInk, fonts::smallFont, 0, label.text);
    return band->scale;
}

}  // namespace opamp::machinery
