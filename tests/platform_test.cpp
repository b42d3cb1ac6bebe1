// The platform's key, time, tone and line-input services, on a small
// scripted backend whose keys arrive at fixed program times.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.hpp"

namespace opamp {
namespace {

class ScriptedBackend : public Backend, public PlatformObserver {
public:
    // Keys arrive at the first wait at or after their time.
    std::multimap<double, std::string> schedule;
    std::vector<std::pair<int, int>> tones;
    double clock = 0;
    int taken = 0;
    bool drained = false;

    void attach(const Screen&) override {}
    double now() override { return clock; }
    void pump(KeySink& sink) override { deliverDue(sink); }
    void idle(double until, const IdleState&, KeySink& sink) override {
        if (schedule.empty() && until == std::numeric_limits<double>::infinity())
            throw Shutdown{9};  // nothing will ever come
        const double next = schedule.empty() ? until : schedule.begin()->first;
        clock = std::max(clock, std::min(until, next));
        deliverDue(sink);
    }
    void tone(int hertz, int ticks) override { tones.emplace_back(hertz, ticks); }
    void drainTones() override { drained = true; }
    void keyTaken() override { ++taken; }

private:
    void deliverDue(KeySink& sink) {
        while (!schedule.empty() && schedule.begin()->first <= clock) {
            const std::string& key = schedule.begin()->second;
            int x = 0, y = 0;
            if (std::sscanf(key.c_str(), "tap:%d,%d", &x, &y) == 2) {
                tapKeys.push_back(sink.tapArrived(x, y));
            } else {
                sink.keyArrived(key);
            }
            schedule.erase(schedule.begin());
        }
    }

public:
    std::vector<std::string> tapKeys;  // what the taps ("tap:X,Y" in the schedule) became
};

const std::string kF1 = keys::extended(59);
const std::string kF2 = keys::extended(60);
const std::string kUp = keys::extended(72);

struct PlatformTest : ::testing::Test {
    ScriptedBackend backend;
    Platform p{backend};
    std::vector<std::string> log;

    PlatformTest() { p.setObserver(backend); }

    void at(double t, std::string key) { backend.schedule.emplace(t, std::move(key)); }
    std::string nextKey() {
        for (;;) {
            std::string k = p.inkey();
            if (!k.empty()) return k;
        }
    }
};

TEST_F(PlatformTest, TrappedKeyRunsItsHandlerAndNeverReachesThePoll) {
    p.keyOn(keys::CursorUp);
    p.onKey(keys::CursorUp, [&] { log.push_back("up"); });
    at(0.5, kUp);
    at(1.0, "a");
    EXPECT_EQ(nextKey(), "a");
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(backend.taken, 2);  // the handler run and the read
}

TEST_F(PlatformTest, TrappedKeyWithoutHandlerIsSwallowedAndUntrappedKeyIsRead) {
    p.keyOn(1);
    at(0.1, kF1);
    at(0.2, kF2);  // F2 is not trapped: it is read as "\0" + scan code
    EXPECT_EQ(nextKey(), kF2);
    EXPECT_FALSE(p.keyWaiting());
    p.keyOff(1);
    at(backend.clock + 0.1, kF1);
    EXPECT_EQ(nextKey(), kF1);
}

TEST_F(PlatformTest, HandlersDoNotNestAndLaterKeysWaitForTheRunningOne) {
    p.keyOn(1);
    p.keyOn(2);
    p.onKey(1, [&] {
        log.push_back("F1 begins");
        p.delay(1.0);  // F2 arrives meanwhile
        log.push_back("F1 ends");
    });
    p.onKey(2, [&] { log.push_back("F2"); });
    at(0.1, kF1);
    at(0.5, kF2);
    p.delay(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"F1 begins", "F1 ends", "F2"}));
}

TEST_F(PlatformTest, ARunOfPointsIsOneStatementWithItsBoundaryBefore) {
    // A key due now is handled before the run, not between its points.
    const Dot dots[] = {{10, 20}, {11, 20}, {11, 20}, {13, 21}, {-5, 3}, {700, 3}, {12, 22}};
    auto drawn = [&] {
        int n = 0;
        for (const Dot& d : dots) n += p.screen().at(d.x, d.y) == 4 ? 1 : 0;
        return n;
    };
    int drawnWhenHandled = -1;
    p.keyOn(keys::CursorUp);
    p.onKey(keys::CursorUp, [&] { drawnWhenHandled = drawn(); });
    at(0.0, kUp);
    p.points(dots, 4);
    EXPECT_EQ(drawnWhenHandled, 0);
    EXPECT_EQ(drawn(), 5);  // the two off the screen are left out
    EXPECT_EQ(p.graphics().pen().x, 12);
    EXPECT_EQ(p.graphics().pen().y, 22);
}

TEST_F(PlatformTest, ATapBecomesTheKeyOfTheAreaItHitsAndTravelsAsThatKey) {
    p.addHitArea({10, 10, 29, 19, kUp});
    p.addHitArea({20, 10, 39, 19, "b"});  // over the first where they overlap
    p.addHitArea({10, 10, 29, 19, kUp});  // the same again: kept once
    EXPECT_EQ(p.hitAreas().areas.size(), 2U);
    p.keyOn(keys::CursorUp);
    p.onKey(keys::CursorUp, [&] { log.push_back("up"); });
    at(0.1, "tap:10,10");
    at(0.2, "tap:25,15");
    at(0.3, "tap:5,5");     // outside: nothing
    at(0.4, "tap:-1,700");  // off the picture: nothing
    EXPECT_EQ(nextKey(), "b");
    p.delay(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(backend.tapKeys, (std::vector<std::string>{kUp, "b", "", ""}));

    // A screen waiting for any key takes a tap outside as one; clearing the
    // screen ends every area.
    p.tapElsewhere(keys::kEnter);
    EXPECT_EQ(p.keyAt(5, 5), keys::kEnter);
    EXPECT_EQ(p.keyAt(30, 15), "b");
    EXPECT_EQ(p.keyAt(640, 5), "");
    p.clearScreen();
    EXPECT_TRUE(p.hitAreas().areas.empty());
    EXPECT_EQ(p.keyAt(30, 15), "");
}

TEST_F(PlatformTest, ATapWhileThePageDrawsIsAKeyArrivingThen) {
    // The areas are those drawn when the tap arrives; the key waits in the
    // buffer like a key typed meanwhile.
    p.addHitArea({0, 0, 99, 99, "x"});
    at(0.0, "tap:50,50");
    p.fillBox(0, 0, 10, 10, 4);  // a statement boundary while drawing
    p.clearScreen();             // the areas end, the key stays
    EXPECT_TRUE(p.keyWaiting());
    EXPECT_EQ(p.inkey(), "x");
}

TEST_F(PlatformTest, DelayRunsHandlersButIsNotCutShort) {
    p.keyOn(keys::F11);
    p.onKey(keys::F11, [&] { log.push_back("F11"); });
    at(0.05, keys::extended(133));
    at(0.06, "x");
    p.delay(0.2);
    EXPECT_DOUBLE_EQ(backend.clock, 0.2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(p.keyWaiting());
}

TEST_F(PlatformTest, WaitForKeyPressReturnsOnTrappedKeysAndConsumesNothing) {
    p.keyOn(keys::CursorUp);
    p.onKey(keys::CursorUp, [&] { log.push_back("up"); });
    at(2.0, kUp);
    p.waitForKeyPress();
    EXPECT_DOUBLE_EQ(backend.clock, 2.0);
    EXPECT_EQ(log.size(), 1u);
    at(3.0, "z");
    p.waitForKeyPress();
    EXPECT_EQ(p.inkey(), "z");
}

// "Wait until a key is waiting" is written as a waiting test and a wait for a
// press; a key that comes during either of them must end that loop.
TEST_F(PlatformTest, NoKeyIsMissedThatArrivesWhileTheProgramLooksOrStartsToWait) {
    at(0.0005, "a");
    EXPECT_FALSE(p.keyWaiting());  // at 0: nothing yet, and no time spent looking
    EXPECT_TRUE(p.keyWaiting());   // the second look's short wait let "a" in
    EXPECT_EQ(p.inkey(), "a");

    p.delay(0.5);
    at(backend.clock + 0.0005, "b");
    EXPECT_EQ(p.inkey(), "");   // the first look at a moment costs no time
    EXPECT_EQ(p.inkey(), "b");  // the poll during whose wait it came reads it

    p.delay(0.5);
    at(backend.clock, "c");  // arrives at the wait's own first statement boundary
    p.waitForKeyPress();     // and counts as the press it waits for
    EXPECT_EQ(p.inkey(), "c");
}

// A clock like a real one: it moves on a little at every reading, so no two
// looks at the keyboard see the same time. The backend counts the waits it
// is asked for, as the desktop sleeps them.
class RealClockBackend : public Backend {
public:
    double clock = 0;
    int sleeps = 0;  // waits that let time pass

    void attach(const Screen&) override {}
    double now() override { return clock += 1e-6; }
    void pump(KeySink&) override {}
    void idle(double until, const IdleState&, KeySink&) override {
        if (until == std::numeric_limits<double>::infinity()) {
            ++sleeps;  // a key would end it; none comes
            ++untilForever;
        } else if (until > clock) {
            ++sleeps;
            clock = until;
        }
    }
    int untilForever = 0;
    void tone(int, int) override {}
    void drainTones() override {}
};

// A loop of bare polls does nothing but wait for a key: the second look
// waits a little (a last look after emptying the buffer is one), every
// look after it until a key comes (here a key that never does).
TEST(PlatformIdleTest, LoopsOfEmptyLooksWaitForTheNextKeyOnARealClock) {
    RealClockBackend backend;
    Platform p{backend};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(p.inkey(), "");
    EXPECT_EQ(backend.sleeps, 99);
    EXPECT_EQ(backend.untilForever, 98);
    backend.sleeps = 0;
    backend.untilForever = 0;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(p.keyWaiting());
    EXPECT_GE(backend.sleeps, 99);
    EXPECT_GE(backend.untilForever, 98);
}

TEST_F(PlatformTest, ALookBetweenTwoDelaysCostsNoTime) {
    for (int i = 0; i < 10; ++i) {  // the blinking prompt's loop
        EXPECT_FALSE(p.keyWaiting());
        p.delay(0.2);
        EXPECT_EQ(p.inkey(), "");
        p.delay(0.2);
    }
    EXPECT_NEAR(backend.clock, 4.0, 1e-9);
}

TEST_F(PlatformTest, TonesAreQueuedClampedAndDrainedAtTheEnd) {
    p.tone(698, 3);
    p.tone(10, 2);           // below the lowest tone
    p.tone(440, 0);          // no duration, no tone
    p.tone(440, 1'000'000);  // about an hour at most
    p.beep();
    EXPECT_EQ(backend.tones, (std::vector<std::pair<int, int>>{
                                 {698, 3}, {37, 2}, {440, kLongestToneTicks}, {800, 8}}));
    EXPECT_THROW(p.endProgram(), ProgramEnd);
    EXPECT_TRUE(backend.drained);
}

struct InputCase {
    std::vector<std::string> typed;
    std::string text;
    float number;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LineInputTest : public PlatformTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(LineInputTest, EditsTheLineUntilEnter) {
    double t = 0.1;
    for (const std::string& k : GetParam().typed) at(t += 0.1, k);
    at(t + 0.1, keys::kEnter);
    auto copy = backend.schedule;
    p.locate(5, 1);
    EXPECT_EQ(p.inputText(), GetParam().text);
    EXPECT_EQ(p.cursorRow(), 6);
    backend.schedule = copy;
    backend.clock = 0;
    p.locate(7, 1);
    EXPECT_FLOAT_EQ(p.inputNumber(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineInputTest,
    ::testing::Values(InputCase{{"1", "2", "x", keys::kBackspace, "5"}, "125", 125.0F},
                      InputCase{{"9", keys::kEscape, "4", ".", "7"}, "4.7", 4.7F},
                      InputCase{{"1", ",", "5"}, "1,5", 1.5F},
                      InputCase{{"a", "b", "c"}, "abc", 0.0F},
                      InputCase{{keys::kBackspace, kF2, "3"}, "3", 3.0F}, InputCase{{}, "", 0.0F}));

TEST_F(PlatformTest, LineInputStaysOnItsRow) {
    double t = 0;
    for (int i = 0; i < 100; ++i) at(t += 0.01, "7");
    at(t + 0.01, keys::kEnter);
    p.locate(3, 71);
    // "?" at column 71, then columns 72-79 take eight characters.
    EXPECT_EQ(p.inputText(), "77777777");
}

TEST_F(PlatformTest, TrappedKeysDuringALineActNeitherThenNorLater) {
    p.keyOn(keys::CursorUp);
    p.onKey(keys::CursorUp, [&] { log.push_back("up"); });
    at(0.1, "4");
    at(0.2, kUp);
    at(0.3, keys::kEnter);
    at(0.4, kUp);  // after the line: it acts
    EXPECT_EQ(p.inputText(), "4");
    EXPECT_TRUE(log.empty());
    p.delay(1);
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    // A dialog's scope swallows them between its lines too.
    {
        const Platform::TrapsSwallowed swallowed(p);
        at(1.5, kUp);
        p.delay(1);
    }
    p.delay(1);
    EXPECT_EQ(log, std::vector<std::string>{"up"});
    EXPECT_EQ(backend.taken, 5);  // the swallowed keys count as taken
}

TEST_F(PlatformTest, PrintFillsWholeCellsAndTheCursorStopsAtTheLastRow) {
    p.colour(14);
    p.fillBox(0, 0, 639, 479, 5);
    p.locate(2, 3);
    p.print(" ", false);
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 24; ++x) ASSERT_EQ(p.screen().at(x, y), 0) << x << "," << y;
    EXPECT_EQ(p.screen().at(24, 16), 5);
    EXPECT_EQ(p.cursorColumn(), 4);
    p.locate(30, 80);
    p.print("ab");
    EXPECT_EQ(p.cursorRow(), 30);
    EXPECT_EQ(p.cursorColumn(), 1);
}

}  // namespace
}  // namespace opamp
