// The desktop window's picture placement (whole-number and full-size
// scaling) and the speaker's square-wave tones.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Letterbox.hpp"
#include "backends/sdl/ToneQueue.hpp"

namespace opamp {

// Gtest finds this through argument-dependent lookup, so it must stay in the namespace of ViewRect
// and outside the unnamed one below. A failed comparison then shows the four numbers.
void PrintTo(const ViewRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

}  // namespace opamp

namespace opamp::sdl {

namespace {

// The scale is the smaller of the two whole quotients, and odd margins round down: 1920 x 1080
// gives min(3, 2) = 2, so 1280 x 960 at (320, 60). Below one the 4:3 shape is kept: 639 x 200
// gives a width of 200 * 4 / 3 = 266 and x = 373 / 2 = 186.
TEST(SdlLetterbox, LargestWholeScaleCentredOrShrunkToFit) {
    const struct {
        int w, h;
        ViewRect expected;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {800, 600, {80, 60, 640, 480}},
        {1920, 1080, {320, 60, 1280, 960}},
        {1280, 1024, {0, 32, 1280, 960}},
        {1279, 959, {319, 239, 640, 480}},  // just short of twice: stays at one
        {3840, 2160, {640, 120, 2560, 1920}},
        {320, 240, {0, 0, 320, 240}},  // smaller than the picture
        {400, 600, {0, 150, 400, 300}},
        {639, 200, {186, 0, 266, 200}},
        {0, 0, {}},
        {-5, 480, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(letterbox(c.w, c.h), c.expected) << c.w << " x " << c.h;
    }
}

TEST(SdlFullSize, LargestRectangleOfTheAspectFromTheSmallestCoveringWholeMultiple) {
    const struct {
        int w, h;
        ViewRect expected;
        int wholeScale;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}, 1},
        {1024, 768, {0, 0, 1024, 768}, 2},  // 1280 x 960, scaled down smoothly
        {1366, 768, {171, 0, 1024, 768}, 2},
        {1920, 1080, {240, 0, 1440, 1080}, 3},  // 1920 x 1440 down to 1440 x 1080
        {1280, 960, {0, 0, 1280, 960}, 2},      // a whole multiple is drawn as it is
        {1280, 1024, {0, 32, 1280, 960}, 2},
        {2560, 1600, {213, 0, 2133, 1600}, 4},
        {3840, 2160, {480, 0, 2880, 2160}, 5},
        {1281, 961, {0, 0, 1281, 960}, 3},
        {320, 240, {0, 0, 320, 240}, 1},  // smaller than the picture
        {400, 600, {0, 150, 400, 300}, 1},
        {0, 0, {}, 1},
        {-5, 480, {}, 1},
    };
    for (const auto& c : cases) {
        const ViewRect view = fullSize(c.w, c.h);
        EXPECT_EQ(view, c.expected) << c.w << " x " << c.h;
        // The scale comes from the fitted rectangle, not the window, so borders do not count: 1366
        // x 768 needs 2 for a width of 1024, while 1366 itself would need 3.
        EXPECT_EQ(wholeScaleCovering(view), c.wholeScale) << c.w << " x " << c.h;
    }
}

// Takes the samples in buffers of chunk, the last one shorter when chunk does not divide count.
// chunk must be above zero or the loop would not advance.
std::vector<std::int16_t> render(ToneQueue& queue, int count, int chunk) {
    std::vector<std::int16_t> out(count);
    for (int at = 0; at < count; at += chunk)
        queue.render(out.data() + at, std::min(chunk, count - at));
    return out;
}

constexpr std::int16_t A = ToneQueue::kAmplitude;

TEST(SdlTones, SquareWavesPlayOneAfterAnotherThenSilence) {
    ToneQueue queue(8000);
    queue.add(1000, 1);  // 8000 / 18.2 = 439.6 -> 440 samples, period 8
    queue.add(500, 1);   // period 16
    EXPECT_NEAR(queue.secondsLeft(), 880 / 8000.0, 1e-9);
    const auto out = render(queue, 1000, 1000);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.secondsLeft(), 0.0);
    for (int i = 0; i < 440; ++i) ASSERT_EQ(out[i], (i % 8) < 4 ? A : -A) << "sample " << i;
    // Each tone starts with its own high half: 440 % 16 = 8, so a phase counted from the start of
    // the output would begin low here.
    for (int i = 0; i < 440; ++i)
        ASSERT_EQ(out[440 + i], (i % 16) < 8 ? A : -A) << "sample " << 440 + i;
    for (int i = 880; i < 1000; ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
}

// The 13 ticks last about 31500 samples, so the comparison runs on into the silence. Buffers of
// 511 end in the middle of tones and waves, so the phase must carry over between calls.
TEST(SdlTones, SmallBuffersGiveTheSameSoundAsOneLargeOne) {
    ToneQueue whole(44100);
    ToneQueue pieces(44100);
    for (ToneQueue* q : {&whole, &pieces}) {
        q->add(800, 8);
        q->add(523, 3);
        q->add(37, 2);
    }
    EXPECT_EQ(render(whole, 40000, 40000), render(pieces, 40000, 511));
}

TEST(SdlTones, OddRequestsGiveRestsOrNothing) {
    ToneQueue queue(8000);
    queue.add(440, 0);  // no time: nothing
    queue.add(440, -3);
    EXPECT_TRUE(queue.empty());
    queue.add(20, 1);    // below a tone: a rest of the same length
    queue.add(5000, 1);  // above what 8000 samples a second carry
    // Both rests count in full, 440 samples each.
    EXPECT_NEAR(queue.secondsLeft(), 880 / 8000.0, 1e-9);
    const auto out = render(queue, 900, 64);
    for (std::int16_t s : out) ASSERT_EQ(s, 0);
    EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace opamp::sdl
