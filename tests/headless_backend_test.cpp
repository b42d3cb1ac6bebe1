// The headless backend through snapshot runs of small programs: when script
// keys arrive, when a run stops, and that runs repeat exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SnapRun.hpp"

namespace opamp::headless {
namespace {

// Each test hands runSnap a key script, options and a small program written against Platform, then
// checks the SnapResult that comes back. The programs write what they read, and the time they read
// it, into vectors of the test captured by reference, so those vectors must outlive the run. Times
// count seconds from the start of the run. Scripted keys are due one second after the previous one
// was taken unless a wait asks for longer. The exit status tells the outcomes apart: 0 for a
// settled or properly ended run, 3 for the time limit or a stuck program, 4 for a program that
// ended with keys unread.
struct Read {
    std::string key;
    double time;
    bool operator==(const Read&) const = default;
};
// GoogleTest finds this through Read's namespace and uses it to print a failed comparison as 'a'@1
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Read& r) {
    return os << "'" << r.key << "'@" << r.time;
}

// Reads keys by polling until `count` have come, noting when each was read.
ProgramFn reader(std::vector<Read>& reads, std::size_t count) {
    // The count is captured by value because the returned function outlives this call; only the
    // vector is shared with the test.
    return [&reads, count](Platform& p) {
        while (reads.size() < count) {
            std::string k = p.inkey();
            if (!k.empty()) reads.push_back({k, p.now()});
        }
        // The program must not return by itself, so that the settle time or the time limit ends
        // the run. With a count of 0 it goes straight here and never reads a key.
        for (;;) p.delay(0.1);
    };
}

// There is one Key record for each group of the script, not for each key in it.
std::vector<double> keyTimes(const SnapResult& r) {
    std::vector<double> times;
    for (const TraceRecord& k : r.records(TraceKind::Key)) times.push_back(k.time);
    return times;
}

TEST(HeadlessDeliveryTest, KeysComeOneSecondAfterThePreviousWasTakenOrAfterTheirWait) {
    struct Case {
        const char* script;
        std::vector<Read> reads;
    };
    // A wait counts only where it exceeds the usual second: 0.2 s still leaves "b" at 2.0, while 2
    // + 3 s in a row put it at 1 + 5 = 6.0. Keys joined by "+" arrive together, so "b" shares the
    // 1.0 of "a", and "c" follows a second after both were read.
    const std::vector<Case> cases = {
        {"a", {{"a", 1.0}}},
        {"ab <enter>", {{"a", 1.0}, {"b", 2.0}, {"\r", 3.0}}},
        {"<wait:2.5> a", {{"a", 2.5}}},
        {"a <wait:0.2> b", {{"a", 1.0}, {"b", 2.0}}},
        {"a <wait:2> <wait:3> b", {{"a", 1.0}, {"b", 6.0}}},
        {"a+b c", {{"a", 1.0}, {"b", 1.0}, {"c", 2.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<Read> reads;
        const SnapResult r = runSnap(c.script, {}, reader(reads, c.reads.size()));
        // Asserted, not expected, because the loop indexes the vector; a key that never came would
        // leave it short.
        ASSERT_EQ(reads.size(), c.reads.size());
        for (std::size_t i = 0; i < reads.size(); ++i) {
            EXPECT_EQ(reads[i].key, c.reads[i].key);
            EXPECT_NEAR(reads[i].time, c.reads[i].time, 1e-9) << "key " << i;
        }
        EXPECT_EQ(r.exitStatus, 0);
    }
}

TEST(HeadlessDeliveryTest, NoKeyWhileTheBufferHoldsOneAndTheSecondCountsFromTheRead) {
    std::vector<Read> reads;
    const SnapResult r = runSnap("a b", {}, [&](Platform& p) {
        p.waitForKeyPress();  // "a" arrives at 1 s and stays in the buffer
        reads.push_back({"arrived", p.now()});
        p.delay(5);  // "b" must not come while "a" waits
        EXPECT_TRUE(p.keyWaiting());
        // Read at 1 + 5 = 6 s. The second for "b" starts here and not at the arrival of "a", so
        // "b" is due at 7 s.
        reads.push_back({p.inkey(), p.now()});
        EXPECT_EQ(p.inkey(), "");  // read at once: nothing more yet
        std::string k;
        // Polling itself lets time pass: the empty answers carry the clock from 6 s to 7 s without
        // a delay call.
        while ((k = p.inkey()).empty()) {
        }
        reads.push_back({k, p.now()});
        p.endProgram();
    });
    ASSERT_EQ(reads.size(), 3U);
    EXPECT_EQ(reads[0], (Read{"arrived", 1.0}));
    EXPECT_EQ(reads[1], (Read{"a", 6.0}));
    EXPECT_EQ(reads[2].key, "b");
    EXPECT_NEAR(reads[2].time, 7.0, 1e-9);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.stop, SnapStop::Ended);
}

TEST(HeadlessDeliveryTest, TrappedKeysRunTheirHandlerAndCountAsTaken) {
    std::vector<double> handled;
    const SnapResult r = runSnap("<up> <up>+<up> x", {}, [&](Platform& p) {
        p.keyOn(11);
        // The handler takes the key, so a trapped key never shows up in inkey and the loop below
        // sees only "x".
        p.onKey(11, [&] { handled.push_back(p.now()); });
        while (p.inkey() != "x") {
        }
        p.endProgram();
    });
    // The handler runs for each key of the group, twice at 2.0, whereas the trace has a single
    // record for "<up>+<up>". That is why the next line expects 2.0 only once, followed by "x" at
    // 3.0.
    EXPECT_EQ(handled, (std::vector<double>{1.0, 2.0, 2.0}));
    EXPECT_EQ(keyTimes(r), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(r.exitStatus, 0);
}

TEST(HeadlessDeliveryTest, TrappedKeyHeldDuringAHandlerDoesNotHoldBackTheKeyItWaitsFor) {
    // The handler of F11 waits for a key; F1 arrives meanwhile and must wait
    // for the handler to end, which takes the key after it.
    std::vector<std::string> log;
    const SnapResult r = runSnap("<f11> <f1> x y", {}, [&](Platform& p) {
        p.keyOn(keys::F11);
        p.keyOn(keys::F1);
        // This handler is still polling when F1 arrives at 2 s. F1 has to count as taken although
        // its own handler cannot run yet; otherwise "x" would not be sent and the handler would
        // never end.
        p.onKey(keys::F11, [&] {
            std::string k;
            while ((k = p.inkey()).empty()) {
            }
            log.push_back("f11 closed by " + k);
        });
        p.onKey(keys::F1, [&] { log.push_back("f1"); });
        while (p.inkey() != "y") {
        }
        p.endProgram();
    });
    // The order shows the postponement: F1 came before "x", yet its handler logs only after that
    // of F11 has closed.
    EXPECT_EQ(log, (std::vector<std::string>{"f11 closed by x", "f1"}));
    EXPECT_EQ(keyTimes(r), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(r.exitStatus, 0) << r.message;
    EXPECT_EQ(r.unusedKeys, 0U);
}

TEST(HeadlessDeliveryTest, KeysArriveOnlyWhileTheProgramWaits) {
    const SnapResult r = runSnap("a", {}, [](Platform& p) {
        // No waiting: statement boundaries alone never let a key in.
        for (int i = 0; i < 1000; ++i) p.point(i % 640, 0, 15);
        EXPECT_FALSE(p.keyWaiting());  // the waiting test's idle moves time by 1 ms only
        // This wait carries the clock past the one second at which "a" is due, so the key enters
        // the buffer here.
        p.delay(1.0);
        EXPECT_TRUE(p.keyWaiting());
        p.endProgram();
    });
    // Delivery is not enough when the program ends itself: "a" reached the buffer but counts as
    // unused until it is read.
    EXPECT_EQ(r.exitStatus, 4);  // "a" was never read
    EXPECT_EQ(r.unusedKeys, 1U);
}

TEST(HeadlessStopTest, SettleAndTimeLimitStopTheRunAtTheirMoment) {
    struct Case {
        const char* script;
        SnapOptions options;
        SnapStop stop;
        int exitStatus;
        double endTime;
    };
    // Settling starts after the last key and any trailing wait: "a <wait:4>" ends at 1 + 4 + 2 = 7
    // s. In the last two cases the limit comes first, at 10 s before a settle time of 101 s, and
    // at 20 s before a key due at 50 s.
    const std::vector<Case> cases = {
        {"", {}, SnapStop::Settled, 0, 2.0},
        {"a", {}, SnapStop::Settled, 0, 3.0},
        {"a", {0.5, 3600}, SnapStop::Settled, 0, 1.5},
        {"a <wait:4>", {}, SnapStop::Settled, 0, 7.0},
        {"a", {100, 10}, SnapStop::TimeLimit, 3, 10.0},
        {"<wait:50> a", {2, 20}, SnapStop::TimeLimit, 3, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<Read> reads;
        // The program reads nothing, so the cases with status 0 also show that a delivered but
        // unread key does not fail a settled run.
        const SnapResult r = runSnap(c.script, c.options, reader(reads, 0));
        EXPECT_EQ(r.stop, c.stop);
        EXPECT_EQ(r.exitStatus, c.exitStatus);
        EXPECT_NEAR(r.endTime, c.endTime, 1e-6);
        // A message is present exactly when the status is not 0.
        EXPECT_EQ(r.message.empty(), c.exitStatus == 0) << r.message;
    }
}

TEST(HeadlessDeliveryTest, AWaitForAPressGetsTheNextKeyWithKeysInTheBuffer) {
    std::vector<Read> reads;
    const SnapResult r = runSnap("a b c", {}, [&](Platform& p) {
        p.waitForKeyPress();  // "a" at 1 s, left in the buffer
        // Here "b" comes at 2 s although "a" is still in the buffer. A wait for a press is the
        // exception to the rule that a buffered key holds back the next one; without it this call
        // could never return.
        p.waitForKeyPress();  // "b" must still come
        reads.push_back({"pressed", p.now()});
        while (p.keyWaiting()) reads.push_back({p.inkey(), p.now()});
        // Both buffered keys were taken at 2 s, so "c" is due at 3 s.
        p.waitForKeyPress();
        reads.push_back({p.inkey(), p.now()});
        p.endProgram();
    });
    EXPECT_EQ(reads, (std::vector<Read>{{"pressed", 2.0}, {"a", 2.0}, {"b", 2.0}, {"c", 3.0}}));
    EXPECT_EQ(r.exitStatus, 0) << r.message;
}

TEST(HeadlessDeliveryTest, PagesWaitingForAPressWithAKeyLeftOverGoOn) {
    // A group leaves its second key in the buffer of the page it opened.
    for (const char* script : {"1+2 <enter>", "4+x <enter>", "1+2+<up> <down> <enter> g"}) {
        SCOPED_TRACE(script);
        // No program is passed, so runSnap runs its own default one, with its pages.
        const SnapResult r = runSnap(script);
        EXPECT_EQ(r.exitStatus, 0) << r.message;
        EXPECT_EQ(r.unusedKeys, 0U);
    }
}

TEST(HeadlessDeliveryTest, KeysDroppedByAFullBufferCountAsTakenAndAreTraced) {
    std::string group = "a";
    // The group has 70 keys, "a" at even and "+" at odd positions. The plus key has to be written
    // <plus>, since a bare "+" joins the keys of a group.
    for (int i = 1; i < 70; ++i) group += i % 2 == 0 ? "+a" : "+<plus>";
    std::size_t read = 0;
    const SnapResult r = runSnap(group + " z", {}, [&](Platform& p) {
        p.delay(1.5);  // the group arrives at 1 s and fills the buffer
        std::string k;
        while ((k = p.inkey()) != "z") read += k.empty() ? 0 : 1;
        p.endProgram();
    });
    EXPECT_EQ(read, 64U);
    EXPECT_EQ(r.exitStatus, 0) << r.message;
    // Had the dropped keys not counted as taken, "z" would not have been sent and the polling loop
    // would not have ended.
    EXPECT_EQ(r.unusedKeys, 0U);
    const std::vector<TraceRecord> dropped = r.records(TraceKind::Dropped);
    // Of the 70 keys 64 fit, so those at positions 64 to 69 are dropped. Position 64 is even,
    // hence "a" comes first and <plus> second.
    ASSERT_EQ(dropped.size(), 6U);
    EXPECT_EQ(traceLine(dropped[0]), "dropped\ta");
    EXPECT_EQ(traceLine(dropped[1]), "dropped\t<plus>");
}

TEST(HeadlessRunTest, TraceStreamedToASinkIsTheTraceKeptAndNothingIsKept) {
    const char* script = "g <wait:2> <enter> <f11> <up>+<enter> 0 n";
    const SnapResult kept = runSnap(script);
    SnapOptions streaming;
    streaming.keepTrace = false;
    std::string lines;
    // The newline is added here because traceLine gives the bare line, while traceText ends every
    // record with one.
    streaming.traceSink = [&](const TraceRecord& t) { lines += traceLine(t) + "\n"; };
    const SnapResult streamed = runSnap(script, streaming);
    EXPECT_TRUE(streamed.trace.empty());
    EXPECT_EQ(lines, kept.traceText());
    SnapOptions none;
    none.keepTrace = false;
    const SnapResult quiet = runSnap(script, none);
    EXPECT_TRUE(quiet.trace.empty());
    // Tracing must not influence the picture: a run with neither trace nor sink draws the same
    // pixels.
    EXPECT_TRUE(quiet.screen.pixels() == kept.screen.pixels());
}

TEST(HeadlessStopTest, WaitsThatNoKeyCanEndJumpToTheNextDeadline) {
    // The buffer never empties and the program never waits for a press:
    // "b" can never come; waiting forever must not hang but stop at the
    // time limit.
    const SnapResult stuck = runSnap("a b", {2, 3600}, [](Platform& p) {
        // A delay is not a wait for a press, so the unread "a" keeps blocking "b". As the script
        // is unfinished, the settle time of 2 s never starts to count.
        for (;;) p.delay(10);
    });
    EXPECT_EQ(stuck.exitStatus, 3);
    EXPECT_DOUBLE_EQ(stuck.endTime, 3600);
    EXPECT_NE(stuck.message.find("1 key of the script not delivered"), std::string::npos)
        << stuck.message;

    // The script is done: the endless wait ends at the settle time.
    const SnapResult settled = runSnap("a", {2, 3600}, [](Platform& p) {
        // The first call returns with "a" at 1 s. Later ones have no key to hope for, and the run
        // ends at 1 + 2 = 3 s.
        for (;;) p.waitForKeyPress();
    });
    EXPECT_EQ(settled.exitStatus, 0);
    EXPECT_DOUBLE_EQ(settled.endTime, 3.0);
}

TEST(HeadlessStopTest, ProgramThatNeverWaitsIsStoppedNotWaitedFor) {
    SnapOptions options;
    options.maxStepsWithoutWait = 1000;
    const SnapResult r = runSnap("a", options, [](Platform& p) {
        p.delay(0.5);
        // Drawing does not move the clock, so no time limit could be reached here. The step count
        // of 1000 ends the run, and the end time stays at the 0.5 s of the delay.
        for (int i = 0;; ++i) p.point(i % 640, 0, 15);
    });
    EXPECT_EQ(r.stop, SnapStop::Stuck);
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_DOUBLE_EQ(r.endTime, 0.5);
    EXPECT_NE(r.message.find("without ever waiting"), std::string::npos) << r.message;
}

TEST(HeadlessStopTest, ProgramEndingWithKeysLeftExitsFourAndRecordsTheEnd) {
    const SnapResult r = runSnap("a b <enter>+c", {}, [](Platform& p) {
        while (p.inkey().empty()) {
        }
        p.tone(440, 91);  // five seconds of tone before the end
        p.endProgram();
    });
    EXPECT_EQ(r.stop, SnapStop::Ended);
    EXPECT_EQ(r.exitStatus, 4);
    // Keys are counted one by one, not by group: "b", <enter> and "c" make three.
    EXPECT_EQ(r.unusedKeys, 3U);
    EXPECT_NE(r.message.find("3 keys"), std::string::npos) << r.message;
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back().kind, TraceKind::End);
    // "a" is read at 1 s and 91 ticks at 18.2 a second last 5 s.
    EXPECT_NEAR(r.endTime, 6.0, 1e-6);  // the queued tone sounded first
    EXPECT_EQ(r.tones(), (std::vector<std::pair<int, int>>{{440, 91}}));

    const SnapResult clean = runSnap("a", {}, [](Platform& p) {
        while (p.inkey().empty()) {
        }
        p.endProgram();
    });
    EXPECT_EQ(clean.exitStatus, 0);
    EXPECT_TRUE(clean.message.empty());
}

TEST(HeadlessStopTest, TonesQueueOneAfterAnother) {
    std::vector<double> times;
    const SnapResult r = runSnap("", {}, [&](Platform& p) {
        p.tone(1000, 182);  // 10 s
        p.beep();           // 8 ticks more
        times.push_back(p.now());
        p.endProgram();
    });
    // Tones sound in the background: both calls return at once, and only the end of the run waits
    // for the queue.
    EXPECT_EQ(times, std::vector<double>{0.0});
    EXPECT_NEAR(r.endTime, 10.0 + 8 / 18.2, 1e-9);
    EXPECT_EQ(r.tones(), (std::vector<std::pair<int, int>>{{1000, 182}, {800, 8}}));
}

TEST(HeadlessRunTest, TheSameScriptGivesTheSamePixelsAndTrace) {
    const char* script = "g <wait:2> <enter> <f11> <wait:1.5> <up>+<enter> f s <enter>";
    const SnapResult a = runSnap(script);
    const SnapResult b = runSnap(script);
    EXPECT_TRUE(a.screen.pixels() == b.screen.pixels());
    EXPECT_EQ(a.screen.background(), b.screen.background());
    EXPECT_EQ(a.traceText(), b.traceText());
    EXPECT_EQ(a.exitStatus, b.exitStatus);
    EXPECT_DOUBLE_EQ(a.endTime, b.endTime);
    // Guards against two empty traces passing as equal.
    EXPECT_FALSE(a.records(TraceKind::Text).empty());
}

TEST(HeadlessRunTest, TraceRecordsEscapeControlCodesAndBackslashes) {
    struct Case {
        TraceRecord record;
        const char* line;
    };
    auto text = [](std::string s) {
        TraceRecord r;
        r.kind = TraceKind::Text;
        r.y = 466;
        r.x = 328;
        r.attribute = 8;
        r.font = 31;
        r.spacing = 1;
        r.string = std::move(s);
        return r;
    };
    auto record = [](TraceKind kind, std::string s) {
        TraceRecord r;
        r.kind = kind;
        r.string = std::move(s);
        return r;
    };
    TraceRecord print = record(TraceKind::Print, "?\x84");
    print.y = 30;
    print.x = 2;
    print.attribute = 15;
    TraceRecord tone = record(TraceKind::Tone, "");
    tone.hertz = 800;
    tone.ticks = 8;
    // Records hold code page 437 bytes and lines are UTF-8, so 0x84 becomes "ä" and 0x7F "⌂".
    // Codes such as 0x0D and 0x1F are written as \x and two hex digits, and a backslash is doubled
    // to keep the two apart.
    const std::vector<Case> cases = {
        {text("\x0d"), "text\t466\t328\t8\t31\t1\t\\x0D"},
        {text("a\\b\x1f\x84\xE1\x7F\xDB"), "text\t466\t328\t8\t31\t1\ta\\\\b\\x1Fäß⌂█"},
        {print, "print\t30\t2\t15\t?ä"},
        {tone, "tone\t800\t8"},
        {record(TraceKind::Key, "<enter>+x"), "key\t<enter>+x"},
        {record(TraceKind::Key, "\\"), "key\t\\\\"},
        {record(TraceKind::End, ""), "end"},
    };
    for (const Case& c : cases) EXPECT_EQ(traceLine(c.record), c.line);
}

TEST(HeadlessRunTest, TraceKeepsProgramOutputInOrder) {
    const SnapResult r = runSnap("q", {}, [](Platform& p) {
        p.locate(2, 3);
        p.colour(14);
        p.print("Grüße\\");
        p.beep();
        while (p.inkey().empty()) {
        }
        p.endProgram();
    });
    // A beep is traced as the tone it plays, 800 Hz for 8 ticks, and the backslash of the printed
    // text comes out doubled.
    EXPECT_EQ(r.traceText(),
              "print\t2\t3\t14\tGrüße\\\\\n"
              "tone\t800\t8\n"
              "key\tq\n"
              "end\n");
    ASSERT_NE(r.findPrint("Grüße"), nullptr);
    EXPECT_EQ(r.findPrint("Grüße")->attribute, 14);
}

}  // namespace
}  // namespace opamp::headless
