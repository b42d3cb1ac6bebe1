// The desktop backend itself, on SDL's dummy video driver and its disk audio
// driver (which writes the samples to a file in real time): keys pushed as
// SDL events reach the program as the platform expects, closing the window
// ends any wait, the picture fills the window, and tones sound before the
// program ends.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Letterbox.hpp"
#include "backends/sdl/SdlBackend.hpp"
#include "platform/IndexedPng.hpp"
#include "platform/Platform.hpp"
#include "temp_files.hpp"

namespace opamp::sdl {
namespace {

std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void pushWindowClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// The backend's one window (SDL numbers windows from 1).
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

struct SdlBackendTest : ::testing::Test {
    std::string audioFile = test_files::tempPath("sdl_backend_test_audio.raw");

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
        // The disk driver announces itself on every start.
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    void TearDown() override { std::remove(audioFile.c_str()); }

    // The next key the program reads, looking every millisecond for at
    // most `looks` times (a loop of bare looks would wait for a key for ever).
    static std::string nextKey(Platform& p, int looks = 2000) {
        for (int i = 0; i < looks; ++i) {
            std::string k = p.inkey();
            if (!k.empty()) return k;
            p.delay(0.001);
        }
        return "(none)";
    }
};

TEST_F(SdlBackendTest, KeysArriveAsTheProgramReadsThemAndAltEnterStaysOutside) {
    SdlBackend backend;
    Platform p(backend);
    std::vector<std::string> handled;
    p.keyOn(keys::F1);
    p.onKey(keys::F1, [&] { handled.push_back("F1"); });

    pushText("ä");
    pushKey(SDLK_F1);  // trapped: runs its handler
    pushKey(SDLK_UP);
    pushKey(SDLK_RETURN, KMOD_LALT);  // switches the window, reaches no one
    pushKey(SDLK_F11);
    pushText("Ü§");
    pushKey(SDLK_KP_8);  // the keypad without Num Lock moves the cursor
    pushKey(SDLK_RETURN);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_a);  // letters come as text, not as key presses

    const std::vector<std::string> expected = {"\x84", ext(72), ext(133), "\x9A",
                                               "\x15", ext(72), "\r",     "\x1b"};
    std::vector<std::string> read;
    for (std::size_t i = 0; i < expected.size(); ++i) read.push_back(nextKey(p));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(handled, std::vector<std::string>{"F1"});
    p.delay(0.05);
    EXPECT_FALSE(p.keyWaiting());
}

// Each named key, and each typed text, as the program reads it: the window's
// events through the backend's key mapping into the keyboard buffer.
TEST_F(SdlBackendTest, NamedKeysAndTypedTextArriveAsTheProgramsKeyStrings) {
    SdlBackend backend;
    Platform p(backend);
    const struct {
        SDL_Keycode sym;
        std::string expected;
    } named[] = {
        {SDLK_RETURN, "\r"},      {SDLK_ESCAPE, "\x1b"},  {SDLK_BACKSPACE, "\b"},
        {SDLK_TAB, "\t"},         {SDLK_F1, ext(59)},     {SDLK_F2, ext(60)},
        {SDLK_F5, ext(63)},       {SDLK_F9, ext(67)},     {SDLK_F10, ext(68)},
        {SDLK_F11, ext(133)},     {SDLK_F12, ext(134)},   {SDLK_UP, ext(72)},
        {SDLK_LEFT, ext(75)},     {SDLK_RIGHT, ext(77)},  {SDLK_DOWN, ext(80)},
        {SDLK_HOME, ext(71)},     {SDLK_END, ext(79)},    {SDLK_PAGEUP, ext(73)},
        {SDLK_PAGEDOWN, ext(81)}, {SDLK_INSERT, ext(82)}, {SDLK_DELETE, ext(83)},
    };
    for (const auto& c : named) {
        pushKey(c.sym);
        EXPECT_EQ(nextKey(p), c.expected) << SDL_GetKeyName(c.sym);
    }

    using Keys = std::vector<std::string>;
    // clang-format off
    const struct {
        const char* utf8;
        Keys expected;
    } typed[] = {
        {"aZ 1", {"a", "Z", " ", "1"}},
        {"äöüÄÖÜß", {"\x84", "\x94", "\x81", "\x8E", "\x99", "\x9A", "\xE1"}},
        {"§", {"\x15"}},          // the German layout's Shift+3
        {"µ°²", {"\xE6", "\xF8", "\xFD"}},
        {"a€b", {"a", "b"}},      // no code for the euro sign
        {"\xC3", {}},             // cut-off sequence
        {"\xC3(x", {"(", "x"}},   // malformed lead byte skipped
        {"\xFF" "a", {"a"}},
        {"\t\r\x1b\x7f", {}},     // control characters come as named keys, not text
        {"◘○", {}},               // graphic forms of Backspace and Tab are not typed
        {"☺", {"\x01"}},
        {"", {}},
    };
    // clang-format on
    for (const auto& c : typed) {
        pushText(c.utf8);
        pushKey(SDLK_RETURN);  // the end of what the text typed
        Keys read;
        for (std::string k = nextKey(p); k != "\r" && read.size() < 16; k = nextKey(p))
            read.push_back(k);
        EXPECT_EQ(read, c.expected) << "text \"" << c.utf8 << "\"";
    }
}

// Ctrl+S and the Print key save the screen as opamp-snap's picture, each
// time into a file of its own, and no page sees them; the window title says
// what was saved, or why nothing was.
TEST_F(SdlBackendTest, CtrlSAndPrintSaveTheScreenAndReachNoPage) {
    const std::string folder = test_files::tempPath("sdl_backend_test_pictures");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    SdlBackend backend;
    Platform p(backend);
    p.setScreenMode();
    p.colour(8, 63);
    p.fillBox(10, 20, 300, 200, 9);
    backend.titleShown("invertierender Komparator");
    pushKey(SDLK_s, KMOD_LCTRL);
    pushKey(SDLK_PRINTSCREEN);
    pushKey(SDLK_s, KMOD_LCTRL | KMOD_LALT);  // AltGr on some systems: not a save key
    pushText("x");
    EXPECT_EQ(nextKey(p), "x");  // the only key the program sees
    EXPECT_EQ(nextKey(p, 50), "(none)");

    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(folder)) saved.push_back(e.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2U);
    const std::vector<std::uint8_t> expected = encodeIndexedPng(p.screen());
    for (const auto& path : saved) {
        EXPECT_EQ(path.filename().string().rfind("invertierender Komparator 20", 0), 0U) << path;
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(bytes == expected) << path;
    }
    const std::string title = SDL_GetWindowTitle(theWindow());
    EXPECT_EQ(title.rfind("Bild gespeichert: " + folder + "/invertierender Komparator", 0), 0U)
        << title;

    // A folder that is not there: nothing is saved, the title says why.
    setenv("XDG_PICTURES_DIR", (folder + "/fehlt").c_str(), 1);
    pushKey(SDLK_PRINTSCREEN);
    EXPECT_EQ(nextKey(p, 50), "(none)");
    EXPECT_EQ(std::string(SDL_GetWindowTitle(theWindow())),
              "Bild nicht gespeichert: den Ordner " + folder + "/fehlt gibt es nicht");
    unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(folder);
}

// Every way the program waits, ended by closing the window (or by a quit
// from the system) pushed while it waits.
TEST_F(SdlBackendTest, ClosingTheWindowEndsEveryWait) {
    const struct {
        const char* wait;
        std::function<void(Platform&)> run;
    } waits[] = {
        {"delay", [](Platform& p) { p.delay(30.0); }},
        {"wait for a key", [](Platform& p) { p.waitForKeyPress(); }},
        {"loop of polls",
         [](Platform& p) {
             while (p.inkey().empty()) {
             }
         }},
        {"loop of waiting tests",
         [](Platform& p) {
             while (!p.keyWaiting()) {
             }
         }},
        {"line input", [](Platform& p) { p.inputText(); }},
        {"tones at the end",
         [](Platform& p) {
             p.tone(440, 18 * 30);
             p.endProgram();
         }},
    };
    bool closeWindow = true;
    for (const auto& w : waits) {
        SdlBackend backend;
        Platform p(backend);
        std::thread closer([closeWindow] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            closeWindow ? pushWindowClose() : pushQuit();
        });
        EXPECT_THROW(w.run(p), Shutdown) << w.wait;
        closer.join();
        closeWindow = !closeWindow;
    }
}

TEST_F(SdlBackendTest, ThePictureFillsTheWindowOrStaysAtWholeScales) {
    for (const bool integerScale : {false, true}) {
        SdlBackend backend(SdlOptions{.integerScale = integerScale});
        Platform p(backend);
        SDL_Window* window = theWindow();  // as large as the dummy display, 1024 x 768
        ASSERT_NE(window, nullptr);
        p.screen().setBackground(63);  // white paper
        p.fillBox(0, 0, 639, 15, 4);   // a red bar along the top
        p.delay(0.1);                  // time for a frame
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->w, 1024);
        ASSERT_EQ(shown->h, 768);
        auto rgbAt = [shown](int x, int y) {
            Uint32 pixel = 0;
            SDL_LockSurface(shown);
            const auto* row = static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch;
            SDL_memcpy(&pixel, row + x * shown->format->BytesPerPixel,
                       shown->format->BytesPerPixel);
            SDL_UnlockSurface(shown);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            return (r << 16) | (g << 8) | b;
        };
        if (integerScale) {
            // 640 x 480 pixel for pixel in the middle, black around it.
            EXPECT_EQ(rgbAt(10, 10), 0x000000);
            EXPECT_EQ(rgbAt(192, 144), 0xAA0000);
            EXPECT_EQ(rgbAt(831, 159), 0xAA0000);
            EXPECT_EQ(rgbAt(831, 160), 0xFFFFFF);
            EXPECT_EQ(rgbAt(832, 300), 0x000000);
        } else {
            // The whole window; the bar's 16 rows become 25.6, the
            // middle of its edge row a blend.
            EXPECT_EQ(rgbAt(0, 0), 0xAA0000);
            EXPECT_EQ(rgbAt(1023, 24), 0xAA0000);
            EXPECT_EQ(rgbAt(512, 27), 0xFFFFFF);
            EXPECT_EQ(rgbAt(1023, 767), 0xFFFFFF);
        }
    }
}

void pushClick(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushFinger(float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Clicks and touches become taps on the picture as the window shows it:
// through the scaling and past the bars, at three sizes of the window.
TEST_F(SdlBackendTest, ClicksAndTouchesTapThePictureWhereTheWindowShowsIt) {
    struct Size {
        int w, h;
        ViewRect view;  // where the picture lies in the window
    };
    const Size sizes[] = {
        {640, 480, {0, 0, 640, 480}},     // pixel for pixel
        {1024, 768, {0, 0, 1024, 768}},   // 1.6 times, no bars
        {1000, 500, {167, 0, 666, 500}},  // bars left and right
    };
    SdlBackend backend;
    Platform p(backend);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowFullscreen(window, 0);
    // A key on one pixel in each corner of the picture and one in its middle.
    const struct {
        int x, y;
        const char* key;
    } pixels[] = {{0, 0, "1"}, {639, 0, "2"}, {0, 479, "3"}, {639, 479, "4"}, {320, 240, "5"}};
    for (const auto& px : pixels) p.addHitArea({px.x, px.y, px.x, px.y, px.key});
    p.tapElsewhere("x");  // a tap on the picture beside them

    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        SDL_SetWindowSize(window, size.w, size.h);
        p.delay(0.05);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        ASSERT_EQ(w, size.w);
        ASSERT_EQ(h, size.h);
        const ViewRect v = size.view;
        // The middle of the window pixel that shows the middle of a picture pixel.
        const auto windowX = [&](int x) { return v.x + (2 * x + 1) * v.w / 1280; };
        const auto windowY = [&](int y) { return v.y + (2 * y + 1) * v.h / 960; };
        std::vector<std::string> expected;
        for (const auto& px : pixels) {
            pushClick(windowX(px.x), windowY(px.y));
            pushFinger(static_cast<float>(windowX(px.x) + 0.5) / static_cast<float>(w),
                       static_cast<float>(windowY(px.y) + 0.5) / static_cast<float>(h));
            expected.insert(expected.end(), 2, px.key);
        }
        pushClick(windowX(100), windowY(100), SDL_TOUCH_MOUSEID);  // the touch again: once
        pushClick(windowX(101), windowY(100));                     // the picture beside them
        expected.push_back("x");
        if (v.x > 0) {
            pushClick(v.x - 1, 250);  // the bars are no picture
            pushFinger(0.999F, 0.5F);
        }
        std::vector<std::string> read;
        for (std::size_t i = 0; i < expected.size(); ++i) read.push_back(nextKey(p));
        EXPECT_EQ(read, expected);
        p.delay(0.05);
        EXPECT_FALSE(p.keyWaiting());
    }
}

// The first picture shown is the one the program first waits on, not the
// cleared screen it draws it over.
TEST_F(SdlBackendTest, TheFirstFrameShowsWhatTheProgramFirstWaitsOn) {
    SdlBackend backend;
    Platform p(backend);
    p.setScreenMode();
    for (int y = 0; y < 480; y += 4) p.line(0, y, 639, y, 4);  // many statements, no wait
    EXPECT_EQ(backend.framesShown(), 0U);
    p.delay(0.05);
    EXPECT_EQ(backend.framesShown(), 1U);
}

// The samples that sounded (not silence) in the disk driver's file.
std::vector<std::int16_t> soundingSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> sounding;
    for (std::int16_t s = 0; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
        EXPECT_TRUE(s == 0 || s == 3000 || s == -3000) << s;
        if (s != 0) sounding.push_back(s);
    }
    return sounding;
}

int edgesOf(const std::vector<std::int16_t>& samples) {
    int edges = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) edges += samples[i] != samples[i - 1];
    return edges;
}

// Each tone below is 4 ticks of 44100 / 18.2 samples a second: 9692 samples;
// at 882 Hz a period is 50 samples, at 441 Hz 100.
constexpr std::size_t kFourTicks = 9692;

TEST_F(SdlBackendTest, QueuedTonesSoundOneAfterAnotherBeforeTheProgramEnds) {
    {
        SdlBackend backend;
        Platform p(backend);
        p.tone(882, 4);
        p.tone(441, 4);
        EXPECT_THROW(p.endProgram(), ProgramEnd);
    }
    const std::vector<std::int16_t> sounding = soundingSamples(audioFile);
    ASSERT_EQ(sounding.size(), 2 * kFourTicks);
    // 9692 / 25 and 9692 / 50 half periods, less the one at each start.
    EXPECT_NEAR(edgesOf(sounding), 9692 / 25 + 9692 / 50, 3);
}

TEST_F(SdlBackendTest, ATimeOfQuietClosesTheDeviceAndTheNextToneOpensIt) {
    {
        SdlBackend backend;
        Platform p(backend);
        p.tone(882, 4);
        p.delay(3.0);  // the tone, then quiet: the speaker closes its device
        p.tone(441, 4);
        EXPECT_THROW(p.endProgram(), ProgramEnd);
    }
    // The device opened again writes its file anew: only the second tone is in it.
    const std::vector<std::int16_t> sounding = soundingSamples(audioFile);
    ASSERT_EQ(sounding.size(), kFourTicks);
    EXPECT_NEAR(edgesOf(sounding), 9692 / 50, 2);
}

}  // namespace
}  // namespace opamp::sdl
