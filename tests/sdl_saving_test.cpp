// Saving the screen from the desktop program, without a window: where the
// pictures go, what they are called, and that saving never replaces a file
// nor leaves one half written.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "backends/sdl/PictureSaving.hpp"
#include "temp_files.hpp"

namespace opamp::sdl {
namespace {

namespace fs = std::filesystem;

// Gtest builds a new fixture for each test. The folder is cleared before as well as after, so that
// files left by a run that broke off cannot change the numbering or the listings.
struct SavingTest : ::testing::Test {
    fs::path dir = test_files::tempPath("sdl_saving_test");
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A directory_iterator gives no fixed order, hence the sort. "Seite (2).png" comes before
    // "Seite.png" because a space sorts below a dot.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SavingTest, PicturesGoWhereTheUserKeepsThem) {
    const fs::path config = dir / "config";
    fs::create_directories(config);
    // vars is a copy, so the config folder can be added without touching the case. The unnamed
    // stream closes at the end of its statement, which completes the file before picturesFolder
    // reads it. The lookup answers null for an unset name, as getenv does, and its pointers stay
    // valid because vars outlives the call.
    const auto folderWith = [&](std::map<std::string, std::string> vars, const std::string& file) {
        std::ofstream(config / "user-dirs.dirs") << file;
        vars.emplace("XDG_CONFIG_HOME", config.string());
        return picturesFolder([&vars](const char* name) -> const char* {
            const auto v = vars.find(name);
            return v == vars.end() ? nullptr : v->second.c_str();
        });
    };
    const std::string desktop =
        "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> vars;
        std::string file;
        std::string folder;
    };
    // The order is the variable XDG_PICTURES_DIR, then the folders file, then HOME. In the file a
    // path must be absolute or start with $HOME/: "Bilder" is relative and "$HOMEX/b" names
    // another variable, so both fall through to /home/u.
    const std::vector<Case> cases = {
        {"the environment first",
         {{"HOME", "/home/u"}, {"XDG_PICTURES_DIR", "/data/fotos"}},
         desktop,
         "/data/fotos"},
        {"the user's folders file", {{"HOME", "/home/u"}}, desktop, "/home/u/Bilder"},
        {"an absolute folder there",
         {{"HOME", "/home/u"}},
         "XDG_PICTURES_DIR=\"/srv/b i\"\n",
         "/srv/b i"},
        {"quoting as the shell reads it",
         {{"HOME", "/h"}},
         "  XDG_PICTURES_DIR=\"$HOME/Bilder \\\"neu\\\"\"  # mine\n",
         "/h/Bilder \"neu\""},
        {"the last line counts",
         {{"HOME", "/h"}},
         "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n",
         "/h/b"},
        {"the home folder when the file names none",
         {{"HOME", "/home/u"}},
         "# nothing\n",
         "/home/u"},
        {"nor when what it names is no folder of its forms",
         {{"HOME", "/home/u"}},
         "XDG_PICTURES_DIR=\"Bilder\"\nXDG_PICTURES_DIR=\"$HOMEX/b\"\n",
         "/home/u"},
        {"an empty variable counts as unset",
         {{"HOME", "/home/u"}, {"XDG_PICTURES_DIR", ""}},
         desktop,
         "/home/u/Bilder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(folderWith(c.vars, c.file), c.folder);
    }
}

TEST_F(SavingTest, NamesTellThePageAndTheTime) {
    // std::tm counts years from 1900 and months from 0, so month 0 is January.
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 2;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    EXPECT_EQ(pictureName("invertierender Komparator", when),
              "invertierender Komparator 2027-01-02 09-05-07");
    // The ">" gives way to a space, and the two spaces then standing together shrink to one.
    EXPECT_EQ(pictureName("monostabile Kippstufe => Monoflop", when),
              "monostabile Kippstufe = Monoflop 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName("  a/b\\c:d*e?f\"g<h>i|j\x01  ", when),
              "a b c d e f g h i j 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName("", when), "Bildschirm 2027-01-02 09-05-07");
    // Dots and separators alone leave no title, so the fallback word stands in. The next title
    // keeps its text but gets the word in front, as a name with a leading dot is hidden on Unix.
    EXPECT_EQ(pictureName("../..", when), "Bildschirm 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName(".profil", when), "Bildschirm .profil 2027-01-02 09-05-07");
    // The English edition: its title as it stands, its own word where none is left.
    const Language english = Language::english;
    EXPECT_EQ(pictureName("inverting comparator", when, english),
              "inverting comparator 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName("", when, english), "Screenshot 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName("../..", when, english), "Screenshot 2027-01-02 09-05-07");
    EXPECT_EQ(pictureName(".profile", when, english), "Screenshot .profile 2027-01-02 09-05-07");
}

TEST_F(SavingTest, SavingNeverReplacesAFileAndTellsWhy) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
    std::ofstream(dir / "Seite.png") << "a picture of the user's";
    // "Seite.png" is taken, so numbering starts at (2); the next call finds that taken too and
    // goes on to (3).
    const SavedPicture second = savePicture(dir.string(), "Seite", png);
    const SavedPicture third = savePicture(dir.string(), "Seite", png);
    EXPECT_TRUE(second.saved) << second.message;
    EXPECT_EQ(second.path, (dir / "Seite (2).png").string());
    EXPECT_EQ(second.message, "Bild gespeichert: " + second.path);
    EXPECT_EQ(third.path, (dir / "Seite (3).png").string());
    EXPECT_EQ(slurp(dir / "Seite.png"), "a picture of the user's");
    EXPECT_EQ(slurp(second.path), std::string(png.begin(), png.end()));
    EXPECT_EQ(files(), (std::vector<std::string>{"Seite (2).png", "Seite (3).png", "Seite.png"}));

    const SavedPicture missing = savePicture((dir / "fehlt").string(), "Seite", png);
    EXPECT_FALSE(missing.saved);
    EXPECT_EQ(missing.message,
              "Bild nicht gespeichert: den Ordner " + (dir / "fehlt").string() + " gibt es nicht");

    // A write that fails half-way (a file size limit, as on a full disk)
    // leaves nothing behind.
    const std::vector<std::uint8_t> big(100000, 7);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that can
    // be reported, so this must come before the limit drops.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
    // again. With room for 4096 of the 100000 bytes, the data cannot fit.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const SavedPicture cut = savePicture(dir.string(), "Groß", big);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // Limit and signal are put back before the checks, so that gtest's own output and later tests
    // run under the old settings.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(cut.saved);
    EXPECT_EQ(cut.message, "Bild nicht gespeichert: die Datei wäre zu groß");
    // The unchanged list also shows that the attempt to save into "fehlt" did not create that
    // folder.
    EXPECT_EQ(files(), (std::vector<std::string>{"Seite (2).png", "Seite (3).png", "Seite.png"}));
}

TEST_F(SavingTest, TheEnglishEditionTellsInEnglish) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3};
    const SavedPicture saved = savePicture(dir.string(), "Page", png, Language::english);
    EXPECT_EQ(saved.message, "Picture saved: " + saved.path);
    const SavedPicture missing =
        savePicture((dir / "missing").string(), "Page", png, Language::english);
    // The folder comes last here but mid-sentence in German, so the languages differ in word order
    // as well as in words.
    EXPECT_EQ(missing.message,
              "Picture not saved: there is no folder " + (dir / "missing").string());
}

}  // namespace
}  // namespace opamp::sdl
