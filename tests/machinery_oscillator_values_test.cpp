// The oscillator pages' component values: formats at each range edge, the
// step tables at each band edge, stepping on the grid, the new-values
// dialog typed on the headless backend, and the time bases.
#include <gtest/gtest.h>

#include <string>

#include "app/SnapRun.hpp"
#include "circuits/WienExample.hpp"
#include "circuits_support.hpp"
#include "machinery/Formats.hpp"
#include "machinery/OscillatorValues.hpp"
#include "page_test_support.hpp"

namespace opamp::machinery {
namespace {

TEST(OscillatorFormats, ResistanceAtEachRangeEdge) {
    struct Case {
        float ohms;
        const char* display;
        const char* entry;
    };
    const Case cases[] = {
        {0.5F, "0.50Ω", "0.0kΩ"},
        {1, "  1Ω", "0.0kΩ"},
        {560, "560Ω", "0.6kΩ"},
        {999, "999Ω", "1.0kΩ"},
        {1000, "1.0kΩ", "1.0kΩ"},
        {4700, "4.7kΩ", "4.7kΩ"},
        {9900, "9.9kΩ", "9.9kΩ"},
        {10000, "10kΩ", "10kΩ"},
        {99000, "99kΩ", "99kΩ"},
        {100000, "100kΩ", "100kΩ"},
        {150000, "150kΩ", "150kΩ"},
        {999000, "999kΩ", "999kΩ"},
        {1000000, " 1.0MΩ", " 1.0MΩ"},
        {99.9e6F, "99.9MΩ", "99.9MΩ"},
        // Typed figures that round up out of their range ("#.#kΩ" has no
        // room for the 10.0 of 9.99 kΩ) take the next range's format.
        {999.6F, "1.0kΩ", "1.0kΩ"},
        {9990, "10kΩ", "10kΩ"},
        {99900, "100kΩ", "100kΩ"},
        {999600, " 1.0MΩ", " 1.0MΩ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ohms);
        EXPECT_EQ(format(kResistance, c.ohms), c.display);
        EXPECT_EQ(format(kEntryResistance, c.ohms), c.entry);
    }
}

TEST(OscillatorFormats, CapacitanceAtEachRangeEdge) {
    struct Case {
        float farads;
        const char* display;
        const char* entry;
    };
    const Case cases[] = {
        {1e-10F, " 0.1nF", " 0.1nF"},
        {4.7e-9F, " 4.7nF", " 4.7nF"},
        {9.9e-9F, " 9.9nF", " 9.9nF"},
        {1e-8F, "10nF", " 10nF"},
        {1.5e-8F, "15nF", " 15nF"},
        {9.8e-8F, "98nF", " 98nF"},
        {9.9e-8F, " 99nF", " 99nF"},
        {2.2e-7F, "220nF", "220nF"},
        {1e-6F, " 1.0µF", "1.0uF"},
        {1.5e-6F, " 1.5µF", "1.5uF"},
        {1e-5F, "10.0µF", "10uF"},
        {9.9e-5F, "99.0µF", "99uF"},
        {1e-4F, "100µF", "100uF"},
        {999e-6F, "999µF", "999uF"},
        // Rounding up out of the range: the next range's format.
        {9.996e-7F, " 1.0µF", "1.0uF"},
        {9.996e-6F, "10.0µF", "10uF"},
        {9.996e-5F, "100µF", "100uF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farads);
        EXPECT_EQ(format(kCapacitance, c.farads), c.display);
        EXPECT_EQ(format(kEntryCapacitance, c.farads), c.entry);
    }
}

TEST(OscillatorFormats, FrequencyInWholeHertzThenKilohertzThenMegahertz) {
    struct Case {
        const FormatTable& table;
        float fo;
        const char* text;
    };
    const Case cases[] = {
        {kWienFrequency, 1, "  1Hz"},
        {kWienFrequency, 999, "999Hz"},
        {kWienFrequency, 1000, " 1.00kHz"},
        {kWienFrequency, 1591, " 1.59kHz"},
        {kTwinTFrequency, 1, "   1Hz"},
        {kTwinTFrequency, 1591, "  1.59kHz"},
        {kTwinTFrequency, 159154, "159.15kHz"},
        // Beyond a mask the next range's format, never the "%" form.
        {kWienFrequency, 159154, "159.2kHz"},
        {kWienFrequency, 15915493, "15.92MHz"},
        {kWienFrequency, 1.59e9F, "1590MHz"},
        {kTwinTFrequency, 15915493, "  15.92MHz"},
        {kTwinTFrequency, 999999, "   1.00MHz"},
        {kCapacitance, 2e-3F, "2000µF"},  // the twin-T's C3 of 999 µF
    };
    for (const Case& c : cases) EXPECT_EQ(format(c.table, c.fo), c.text) << c.fo;
}

TEST(OscillatorSteps, ResistanceStepAtEachBandEdge) {
    struct Case {
        float from;
        int direction;
        float to;
    };
    const Case cases[] = {
        {9900, +1, 10000},      {10000, +1, 11000},  {10000, -1, 9000},
        {9000, -1, 8900},       {100000, -1, 90000}, {100000, +1, 110000},
        {99000, +1, 100000},    {100, -1, 100},  // down to nothing: stops at one step
        {50, -1, 50},                            // typed below one step: stays
        {5650, +1, 5750},                        // off the grid: one step on
        {99.9e6F, +1, 99.9e6F},                  // not past the largest value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.direction));
        OscillatorMemory m;
        resistanceSteps(c.from, 10000, m);
        EXPECT_EQ(m.r2Step, 1000);
        EXPECT_EQ(stepped(c.from, m.r1Step, c.direction, kOscillatorResistorLimits), c.to);
    }
}

TEST(OscillatorSteps, CapacitanceStepsRunThroughTheBandsOnTheGrid) {
    // Up from 9 nF: 9.1 ... 9.9, 10, 11, 12 nF; up from 90 nF: ... 99, 100, 110.
    const auto run = [](float c, int presses, int direction) {
        OscillatorMemory m;
        std::string shown;
        for (int i = 0; i < presses; ++i) {
            capacitanceSteps(c, c, m);
            c = stepped(c, m.c1Step, direction, kOscillatorCapacitorLimits);
            shown += formatOrEmpty(kCapacitance, c) + ",";
        }
        return shown;
    };
    EXPECT_EQ(
        run(9e-9F, 13, +1),
        " 9.1nF, 9.2nF, 9.3nF, 9.4nF, 9.5nF, 9.6nF, 9.7nF, 9.8nF, 9.9nF,10nF,11nF,12nF,13nF,");
    EXPECT_EQ(run(9e-8F, 11, +1), "91nF,92nF,93nF,94nF,95nF,96nF,97nF,98nF, 99nF,100nF,110nF,");
    EXPECT_EQ(run(1.2e-8F, 4, -1), "11nF,10nF, 9.0nF, 8.9nF,");
    // In single precision the steps would pile up (9.9999925 µF shows as
    // "10.0µF" and steps on by 0.1 µF); on the grid 10 µF is 10 µF.
    EXPECT_EQ(
        run(9e-6F, 12, +1),
        " 9.1µF, 9.2µF, 9.3µF, 9.4µF, 9.5µF, 9.6µF, 9.7µF, 9.8µF, 9.9µF,10.0µF,11.0µF,12.0µF,");
    EXPECT_EQ(run(9.8e-5F, 4, +1), "99.0µF,100µF,101µF,102µF,");
    EXPECT_EQ(run(2e-10F, 3, -1), " 0.1nF, 0.1nF, 0.1nF,");
    EXPECT_EQ(run(997e-6F, 3, +1), "998µF,999µF,999µF,");
}

TEST(OscillatorSteps, FromOneHundredMicrofaradsTheRememberedStepStays) {
    OscillatorMemory m;
    capacitanceSteps(5e-5F, 1e-8F, m);
    EXPECT_EQ(m.c1Step, 1e-6F);
    EXPECT_EQ(m.c2Step, 1e-9F);
    capacitanceSteps(2e-4F, 2e-7F, m);  // C1 above the table keeps its step
    EXPECT_EQ(m.c1Step, 1e-6F);
    EXPECT_EQ(m.c2Step, 1e-8F);

    m.c1Step = 1e-7F;  // a step remembered from elsewhere stays in force
    capacitanceSteps(3e-4F, 1e-8F, m);
    EXPECT_EQ(m.c1Step, 1e-7F);

    // Typed at 100 µF or more before any step was computed: 1 µF.
    OscillatorMemory fresh;
    capacitanceSteps(5e-4F, 1e-8F, fresh);
    EXPECT_EQ(fresh.c1Step, 1e-6F);
    EXPECT_EQ(stepped(5e-4F, fresh.c1Step, +1, kOscillatorCapacitorLimits), 501e-6F);
    EXPECT_EQ(stepped(5e-4F, fresh.c1Step, -1, kOscillatorCapacitorLimits), 499e-6F);
}

TEST(OscillatorTimeBase, EachBandFromItsLowerEdge) {
    struct Case {
        float fo;
        float tau;  // 0: none
        const char* lastLabel;
    };
    const Case cases[] = {
        {0, 0, nullptr},         {4, 0, nullptr},          {5, 72, "32ms"},
        {49, 72, "32ms"},        {50, 36, "16ms"},         {100, 18, "8ms"},
        {200, 9, "4ms"},         {499, 9, "4ms"},          {500, 4.5F, "2ms"},
        {1591, 4.5F, "2ms"},     {2000, 0.9F, "0,4ms"},    {10000, 0.45F, "200µs"},
        {49999, 0.45F, "200µs"}, {50000, 0.225F, "100µs"}, {159154, 0.225F, "100µs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fo);
        const TimeBand* band = bandOf(oscillatorTimeBands(), c.fo);
        if (c.tau == 0) {
            EXPECT_EQ(band, nullptr);
            continue;
        }
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->scale, c.tau);
        EXPECT_STREQ(band->labels.back().text, c.lastLabel);
    }
}

TEST(OscillatorEntries, TheUnitIsTheLastLetterInLowerCase) {
    struct Case {
        const char* text;
        float farads;
    };
    const float kept = 4.7e-9F;
    const Case cases[] = {
        {"15n", 15e-9F},
        {"1.5u", 1.5e-6F},
        {"15", kept},
        {"15N", kept},
        {"1.5U", kept},
        {"n", kept},
        {"-5n", kept},
        {"0u", kept},
        {"5e3u", kept},  // over 999 µF
        {"0.01n", kept},
        {"100u", 1e-4F},
        {"x1n", kept},
        // The decimal comma, µ beside u, a trailing F; the unit in single precision.
        {"3,3n", 3.3F * 1e-9F},
        {"3,3nF", 3.3F * 1e-9F},
        {"0,1µF", 0.1F * 1e-6F},
        {"0,1uF", 0.1F * 1e-6F},
        {"3,3,1n", kept},
        {"nF", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Entry e = capacitorEntry(c.text, kOscillatorCapacitors);
        EXPECT_EQ(e.action == EntryAction::Set ? e.value : kept, c.farads);
        EXPECT_NE(e.action, EntryAction::Cancel);
    }
}

// The dialog typed on the headless backend: the values it leaves and what
// the fields show.
struct DialogRun {
    OscillatorValues values;
    SnapResult result;
};
DialogRun typeDialog(const std::string& keys) {
    OscillatorValues v{10000, 1e-8F, 10000, 1e-8F};
    SnapResult r = circuits_test::runAlone(keys, 0.5, [&](App& app) {
        ValueFields fields(app, circuits::kWienFields);
        enterOscillatorValues(app, v, fields, circuits::kWienDialogFields);
    });
    return {v, r};
}

TEST(OscillatorDialog, TakesEachAnswerAndShowsItInTheEntryFormat) {
    const DialogRun d = typeDialog("5.6<enter> 15n<enter> 0.56<enter> 1.5u<enter>");
    EXPECT_EQ(d.values.r1, 5600);
    EXPECT_EQ(d.values.c1, 15e-9F);
    EXPECT_EQ(d.values.r2, 560);
    EXPECT_EQ(d.values.c2, 1.5e-6F);
    constexpr int kAccent = 6;
    EXPECT_EQ(page_test::textsAt(d.result, "5.6kΩ", 70, 337, kAccent), 1);
    EXPECT_EQ(page_test::textsAt(d.result, " 15nF", 137, 337, kAccent), 1);
    EXPECT_EQ(page_test::textsAt(d.result, "0.6kΩ", 212, 337, kAccent), 1);
    EXPECT_EQ(page_test::textsAt(d.result, "1.5uF", 280, 337, kAccent), 1);
    EXPECT_EQ(page_test::textsAt(d.result, "Wählen Sie R2 in kΩ !", 260, 353, kAccent), 1);
    EXPECT_EQ(page_test::textsAt(d.result, "z.B. 15n für 15nF", 240, 363, kAccent), 2);
    // Every question and answer is gone again.
    EXPECT_EQ(d.result.countPixels(240, 353, 417, 375, kAccent), 0);
}

TEST(OscillatorDialog, EndsAtAZeroOrAnEmptyLineAndKeepsWhatWasTyped) {
    struct Case {
        const char* keys;
        OscillatorValues values;
    };
    const Case cases[] = {
        {"0<enter>", {10000, 1e-8F, 10000, 1e-8F}},
        {"22<enter> <enter>", {22000, 1e-8F, 10000, 1e-8F}},
        {"22<enter> 15n<enter> 0<enter>", {22000, 15e-9F, 10000, 1e-8F}},
        {"22<enter> 15n<enter> 33<enter> <enter>", {22000, 15e-9F, 33000, 1e-8F}},
        // Refused answers keep the value and the dialog goes on.
        {"-5<enter> 15<enter> 0.0001<enter> 1.5U<enter>", {10000, 1e-8F, 10000, 1e-8F}},
        {"abc<enter>", {10000, 1e-8F, 10000, 1e-8F}},  // not a number: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const DialogRun d = typeDialog(c.keys);
        EXPECT_EQ(d.result.stop, SnapStop::Ended) << "the dialog did not end";
        EXPECT_EQ(d.values.r1, c.values.r1);
        EXPECT_EQ(d.values.c1, c.values.c1);
        EXPECT_EQ(d.values.r2, c.values.r2);
        EXPECT_EQ(d.values.c2, c.values.c2);
    }
}

}  // namespace
}  // namespace opamp::machinery
