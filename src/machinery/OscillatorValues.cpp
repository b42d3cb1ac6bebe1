#include "machinery/OscillatorValues.hpp"

#include <cmath>
#include <span>

#include "platform/Numbers.hpp"
#include "platform/TextKit.hpp"

namespace opamp {

namespace {

// The ranges of a format table, each with its mask and the size of its unit
// (kΩ: 1000 Ω; nF: 1e-9 F), lowest first; the first range holds everything
// below the second.
struct Range {
    float from;
    const char* mask;
    float unit;
};

constexpr Range kResistanceDisplay[] = {
    {0, "#.##Ω", 1},       {1, "###Ω", 1},          {1000, "#.#kΩ", 1000},
    {10000, "##kΩ", 1000}, {100000, "###kΩ", 1000}, {1000000, "##.#MΩ", 1000000},
};
constexpr Range kResistanceEntry[] = {
    {0, "#.#kΩ", 1000},
    {10000, "##kΩ", 1000},
    {100000, "###kΩ", 1000},
    {1000000, "##.#MΩ", 1000000},
};
// Capacitances are scaled by multiplying with the unit's count per farad.
constexpr Range kCapacitanceDisplay[] = {
    {0, "##.#nF", 1e9F},     {1e-8F, "##nF", 1e9F},  {9.9e-8F, "###nF", 1e9F},
    {1e-6F, "##.#µF", 1e6F}, {1e-4F, "###µF", 1e6F},
};
constexpr Range kCapacitanceEntry[] = {
    {0, "##.#nF", 1e9F},   {1e-8F, "###nF", 1e9F}, {1e-6F, "#.#uF", 1e6F},
    {1e-5F, "##uF", 1e6F}, {1e-4F, "###uF", 1e6F},
};

// The value in the format of its range. A figure that rounds up out of its
// range (9.99 kΩ in "#.#kΩ", which would read "%10.0kΩ") takes the format
// of the next one, which has room for what it rounds to ("10kΩ").
template <class Scaled>
std::string inItsRange(std::span<const Range> ranges, float value, Scaled scaled) {
    std::size_t i = 0;
    while (i + 1 < ranges.size() && value >= ranges[i + 1].from) ++i;
    std::string text = formatNumber(ranges[i].mask, scaled(value, ranges[i].unit));
    while (text.starts_with('%') && ++i < ranges.size())
        text = formatNumber(ranges[i].mask, scaled(value, ranges[i].unit));
    return text;
}

std::string resistanceText(std::span<const Range> ranges, float ohms) {
    return inItsRange(ranges, ohms, [](float v, float unit) { return v / unit; });
}

std::string capacitanceText(std::span<const Range> ranges, float farads) {
    return inItsRange(ranges, farads, [](float v, float perFarad) { return v * perFarad; });
}

// A power of ten as exact as a double holds it: the grid of a step.
double gridOf(float step) { return std::pow(10.0, std::round(std::log10(double{step}))); }

// `value` moved by whole steps and landed on the step's grid, so that
// stepping does not pile up the float's rounding errors.
float onGrid(float value, float step, int direction) {
    const double grid = gridOf(step);
    const double k = std::round(double{value} / grid) + direction;
    return static_cast<float>(k * grid);
}

float resistanceStep(float ohms) {
    if (ohms < 10000) return 100;
    if (ohms < 100000) return 1000;
    return 10000;
}

// The step of a capacitance; 0 from 100 µF up, where none is computed.
float capacitanceStep(float farads) {
    if (farads < 1e-8F) return 1e-10F;
    if (farads <= 9.9e-8F) return 1e-9F;
    if (farads < 1e-6F) return 1e-8F;
    if (farads < 1e-5F) return 1e-7F;
    if (farads < 1e-4F) return 1e-6F;
    return 0;
}

void rememberCapacitanceStep(float farads, float& remembered) {
    const float step = capacitanceStep(farads);
    if (step != 0) {
        remembered = step;
    } else if (remembered == 0) {
        remembered = 1e-6F;  // typed this large before any step: the last band's step
    }
}

// The "?" and the typed line at text row 23, column 48, in accentInk.
void atAnswer(App& app) {
    app.p.colour(app.colours.accentInk);
    app.p.locate(23, 48);
}
// Typed answers stay left of the double rule: four characters.
constexpr std::size_t kAnswerLength = 4;

void showQuestion(App& app, int x, const char* question, const char* hint) {
    const int ink = app.colours.accentInk;
    app.drawText(353, x, ink, fonts::smallFont, 0, question);
    app.drawText(363, x, ink, fonts::smallFont, 0, hint);
}

void eraseQuestion(App& app, int x) { app.p.fillBox(x, 353, 417, 375, app.colours.paper); }

void showField(App& app, int x, const std::string& text) {
    app.drawText(337, x, app.colours.accentInk, fonts::smallFont, 0, text);
}

// One resistance question; false when the dialog ends.
bool askResistance(App& app, const char* question, float& ohms, int fieldX) {
    showQuestion(app, 260, question, "z.B. 5.6 für 5,6kΩ");
    atAnswer(app);
    const float number = app.p.inputNumber(kAnswerLength);
    if (number != 0) {
        if (acceptedResistance(1000 * number)) ohms = 1000 * number;
        showField(app, fieldX, formatEntryResistance(ohms));
    }
    eraseQuestion(app, 260);
    return number != 0;
}

// One capacitance question; false when the dialog ends.
bool askCapacitance(App& app, const char* question, float& farads, int fieldX) {
    showQuestion(app, 240, question, "z.B. 15n für 15nF");
    atAnswer(app);
    const std::string text = app.p.inputText(kAnswerLength);
    if (!text.empty()) {
        farads = capacitanceOfText(text, farads);
        showField(app, fieldX, formatEntryCapacitance(farads));
    }
    eraseQuestion(app, 240);
    return !text.empty();
}

constexpr TimeLabel kLabels5[] = {{450, "4ms"}, {490, "12ms"}, {530, "20ms"}, {590, "32ms"}};
constexpr TimeLabel kLabels50[] = {{450, "2ms"}, {490, "6ms"}, {530, "10ms"}, {590, "16ms"}};
constexpr TimeLabel kLabels100[] = {{510, "4ms"}, {590, "8ms"}};
constexpr TimeLabel kLabels200[] = {{510, "2ms"}, {590, "4ms"}};
constexpr TimeLabel kLabels500[] = {{510, "1ms"}, {590, "2ms"}};
constexpr TimeLabel kLabels2k[] = {{468, "0,1ms"}, {508, "0,2ms"}, {588, "0,4ms"}};
constexpr TimeLabel kLabels10k[] = {{468, "50µs"}, {508, "100µs"}, {588, "200µs"}};
constexpr TimeLabel kLabels50k[] = {{468, "25µs"}, {508, "50µs"}, {588, "100µs"}};

// Highest band first.
constexpr TimeBand kBands[] = {
    {50000, 0.225F, kLabels50k}, {10000, 0.45F, kLabels10k}, {2000, 0.9F, kLabels2k},
    {500, 4.5F, kLabels500},     {200, 9, kLabels200},       {100, 18, kLabels100},
    {50, 36, kLabels50},         {5, 72, kLabels5},
};

}  // namespace

std::string formatResistance(float ohms) { return resistanceText(kResistanceDisplay, ohms); }

std::string formatCapacitance(float farads) { return capacitanceText(kCapacitanceDisplay, farads); }

std::string formatEntryResistance(float ohms) { return resistanceText(kResistanceEntry, ohms); }

std::string formatEntryCapacitance(float farads) {
    return capacitanceText(kCapacitanceEntry, farads);
}

bool acceptedResistance(float ohms) { return ohms >= kMinResistance && ohms <= kMaxResistance; }

bool acceptedCapacitance(float farads) {
    return farads >= kMinCapacitance && farads <= kMaxCapacitance;
}

void resistanceSteps(float r1, float r2, OscillatorMemory& memory) {
    memory.r1Step = resistanceStep(r1);
    memory.r2Step = resistanceStep(r2);
}

void capacitanceSteps(float c1, float c2, OscillatorMemory& memory) {
    rememberCapacitanceStep(c1, memory.c1Step);
    rememberCapacitanceStep(c2, memory.c2Step);
}

float resistanceAfterStep(float ohms, float step, int direction) {
    if (step <= 0) return ohms;
    const float next = onGrid(ohms, step, direction);
    if (next > kMaxResistance) return ohms;
    // Exactly 0 becomes the step; a resistance typed below one step stays.
    if (next <= 0) return std::fmin(ohms, step);
    return next;
}

float capacitanceAfterStep(float farads, float step, int direction) {
    if (step <= 0) return farads;
    const float next = onGrid(farads, step, direction);
    if (next > kMaxCapacitance) return farads;
    return next < 1e-10F ? 1e-10F : next;
}

float capacitanceOfText(const std::string& text, float farads) {
    if (text.empty()) return farads;
    const float number = numberOf(text);
    float typed = farads;
    if (text.back() == 'u') typed = number * 1e-6F;
    if (text.back() == 'n') typed = number * 1e-9F;
    return acceptedCapacitance(typed) ? typed : farads;
}

void enterOscillatorValues(App& app, OscillatorValues& values, const DialogFields& fields) {
    for (int i = 0; i < 4; ++i)
        app.p.fillBox(fields.x[i], 337, fields.eraseTo[i], 348, app.colours.paper);
    // Each answer counts at once, so ending early keeps those typed before.
    askResistance(app, "Wählen Sie R1 in kΩ !", values.r1, fields.x[0]) &&
        askCapacitance(app, "Wählen Sie C1 n=nF/u=µF !", values.c1, fields.x[1]) &&
        askResistance(app, "Wählen Sie R2 in kΩ !", values.r2, fields.x[2]) &&
        askCapacitance(app, "Wählen Sie C2 n=nF/u=µF !", values.c2, fields.x[3]);
}

const TimeBand* timeBandOf(float fo) {
    for (const TimeBand& band : kBands) {
        if (fo >= band.from) return &band;
    }
    return nullptr;
}

float chooseOscillatorTimeBase(App& app, float fo) {
    const TimeBand* band = timeBandOf(fo);
    if (band == nullptr) return app.oscillator.timeBase;
    app.oscillator.timeBase = band->tau;
    for (const TimeLabel& label : band->labels)
        app.drawText(454, label.x, app.colours.mainInk, fonts::smallFont, 0, label.text);
    return band->tau;
}

}  // namespace opamp
