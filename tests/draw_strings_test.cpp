// Draw strings that do not parse fail loudly: the drawing stops where the
// string stops parsing, the snapshot trace records the string and the
// position, and with strict checks (on for every test of this program) the
// program stops with a message. And every draw string of the program
// parses: every page and every schematic routine runs through them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuits/Schematics.hpp"
#include "circuits_support.hpp"
#include "page_catalogue.hpp"
#include "platform/Checks.hpp"

namespace opamp {
namespace {

using headless::TraceKind;
using headless::traceLine;
using headless::TraceRecord;

// Every test of this program runs with strict checks, whatever the build.
const bool kStrictInTests = [] {
    setStrictChecks(true);
    return true;
}();

// Strict checks off for one scope, as in a release build.
struct ReleaseChecks {
    ReleaseChecks() { setStrictChecks(false); }
    ~ReleaseChecks() { setStrictChecks(true); }
    ReleaseChecks(const ReleaseChecks&) = delete;
    ReleaseChecks& operator=(const ReleaseChecks&) = delete;
};

std::vector<TraceRecord> drawFaults(const SnapResult& r) { return r.records(TraceKind::DrawFault); }

TEST(DrawStrings, AStringThatDoesNotParseStopsThereAndIsRecorded) {
    ASSERT_TRUE(kStrictInTests && strictChecks());
    const ReleaseChecks release;
    const SnapResult r = circuits_test::drawAlone(0, 0, [](App& app) {
        app.p.draw("BM100,100R20X5D20");
        app.p.draw("BM100,200R20");
    });
    const auto faults = drawFaults(r);
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_EQ(faults[0].string, "BM100,100R20X5D20");
    EXPECT_EQ(faults[0].x, 12);  // the "X"
    EXPECT_EQ(traceLine(faults[0]), "drawfault\t12\tBM100,100R20X5D20");
    // Drawn up to the fault, nothing after it; the next string draws as usual.
    EXPECT_EQ(r.screen.at(120, 100), circuits_test::kMainInk);
    EXPECT_EQ(r.screen.at(120, 110), 0);
    EXPECT_EQ(r.screen.at(120, 200), circuits_test::kMainInk);
}

TEST(DrawStringsDeathTest, StrictChecksStopTheProgramNamingTheStringAndPosition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(circuits_test::drawAlone(0, 0, [](App& app) { app.p.draw("R4C"); }),
                 "draw string \"R4C\" does not parse at position 2");
}

TEST(DrawStrings, EveryDrawStringOfTheProgramParses) {
    // Every page of the catalogue with the keys that reach all its drawing:
    // gaps revealed and reset, values stepped, dialogs answered, pages closed.
    for (const catalogue::CataloguePage& page : catalogue::pages()) {
        SCOPED_TRACE(page.name);
        const SnapResult r = runSnap(page.openAndExercise());
        EXPECT_EQ(r.exitStatus, 0) << r.message;
        EXPECT_TRUE(drawFaults(r).empty());
    }
    // Every schematic routine, each drawn alone, the astable feedback parts too.
    for (void (*schematic)(App&) :
         {circuits::comparatorSchematic, circuits::astableSchematic,
          circuits::symmetricFeedbackPath, circuits::asymmetricFeedbackNetwork,
          circuits::monostableSchematic, circuits::bistableSchematic, circuits::wienBridgeSchematic,
          circuits::twinTSchematic, circuits::lowPassSchematic, circuits::highPassSchematic}) {
        EXPECT_TRUE(drawFaults(circuits_test::drawAlone(100, 20, schematic)).empty());
    }
}

}  // namespace
}  // namespace opamp
