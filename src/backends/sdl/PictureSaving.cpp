/*
 * Chooses a folder and a file name for a screen picture and writes the PNG bytes there under a
 * name not yet taken. picturesFolder and pictureName only compute strings, which the caller hands
 * to savePicture. savePicture writes the data once and then looks for a free name to place it
 * under. Failures come back as a message in the edition's language, put together from a table of
 * words and the errno value, not as exceptions of its own.
 */
#include "backends/sdl/PictureSaving.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/OutputFile.hpp"

namespace opamp::sdl {

namespace {

// An unset or empty HOME falls back to the password database, and without an entry there to the
// current directory, so the result is not empty just because HOME is missing.
std::string homeFolder(const Environment& environment) {
    if (const char* home = environment("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return ".";
}

// "$HOME/Bilder" or "/srv/bilder" as the user's folders file holds it
// (shell quoting, the home folder written as $HOME); nothing for a line
// that says something else.
std::string folderOfLine(std::string_view line, const std::string& home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    const std::size_t start = line.find_first_not_of(" \t");
    // substr cuts its count at the end of the line, so a short line simply fails to match. A
    // commented-out entry fails as well, because its first non-blank character is '#'.
    if (start == std::string_view::npos || line.substr(start, kKey.size()) != kKey) return {};
    std::string_view value = line.substr(start + kKey.size());
    std::string unquoted;
    bool quoted = false;
    // Undoes the shell quoting: quotes are dropped and only switch the state, a backslash keeps
    // the next character as it is, and an unquoted blank or '#' ends the value. So "$HOME/My Pics"
    // # note, quoted like that, gives $HOME/My Pics.
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < value.size()) {
            unquoted += value[++i];
        } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
            break;
        } else {
            unquoted += c;
        }
    }
    if (unquoted.rfind("$HOME", 0) == 0) {
        const std::string rest = unquoted.substr(5);
        // Another variable that merely starts alike, such as $HOMEPAGE/x, is not the home folder;
        // $HOME alone is accepted.
        if (!rest.empty() && rest.front() != '/') return {};
        return home + rest;
    }
    // A relative path is refused, as it would depend on the directory the program was started in.
    return !unquoted.empty() && unquoted.front() == '/' ? unquoted : std::string();
}

// The words of the messages, in the edition's language.
struct Words {
    const char* saved;
    const char* notSaved;
    const char* noFolder;  // the folder's name between the two parts
    const char* noFolderEnd;
    const char* full;
    const char* quota;
    const char* tooLarge;
    const char* noRights;
    const char* readOnly;
    const char* writeError;
    const char* tooMany;
    const char* screen;  // the name of a picture without a page title
};
// The initialisers are matched to the fields by position, so a field added or moved in Words must
// change in both tables.
constexpr Words kGerman{"Bild gespeichert: ",
                        "Bild nicht gespeichert: ",
                        "den Ordner ",
                        " gibt es nicht",
                        "der Datenträger ist voll",
                        "der zugeteilte Speicherplatz ist aufgebraucht",
                        "die Datei wäre zu groß",
                        "keine Schreibrechte im Ordner ",
                        "der Datenträger ist schreibgeschützt",
                        "ein Schreibfehler",
                        "zu viele Bilder namens ",
                        "Bildschirm"};
constexpr Words kEnglish{"Picture saved: ",
                         "Picture not saved: ",
                         "there is no folder ",
                         "",
                         "the disk is full",
                         "the disk quota is used up",
                         "the file would be too large",
                         "no right to write in the folder ",
                         "the disk is read-only",
                         "a write error",
                         "too many pictures named ",
                         "Screenshot"};

const Words& wordsOf(Language language) {
    return language == Language::english ? kEnglish : kGerman;
}

// Why a picture could not be saved, for the user.
std::string reasonOf(int error, const std::string& folder, const Words& w) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return w.noFolder + folder + w.noFolderEnd;
    case ENOSPC: return w.full;
#ifdef EDQUOT
    case EDQUOT: return w.quota;
#endif
    case EFBIG: return w.tooLarge;
    case EACCES:
    case EPERM: return w.noRights + folder;
    case EROFS: return w.readOnly;
    // Zero means the write fell short without an error number, for which strerror would have
    // nothing useful to say.
    default: return error != 0 ? std::strerror(error) : w.writeError;
    }
}

// Characters file names on common systems cannot hold.
bool unfit(unsigned char c) {
    // Bytes from 0x80 up pass, which keeps UTF-8 letters such as ä whole. The first test also
    // catches 0, which strchr would otherwise find as the end of its list.
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

}  // namespace

const char* processEnvironment(const char* name) { return std::getenv(name); }

std::string picturesFolder(const Environment& environment) {
    const std::string home = homeFolder(environment);
    // A folder set in the environment wins, and the folders file is then not read at all.
    if (const char* set = environment("XDG_PICTURES_DIR"); set != nullptr && *set != '\0') {
        const std::string folder = set;
        if (folder.rfind("$HOME", 0) == 0) return home + folder.substr(5);
        return folder;
    }
    const char* config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of the default below the home folder.
    const std::string configFolder =
        config != nullptr && *config == '/' ? std::string(config) : home + "/.config";
    // If the file cannot be opened, the loop ends at once and the home folder is returned.
    std::ifstream file(configFolder + "/user-dirs.dirs");
    std::string folder;
    for (std::string line; std::getline(file, line);) {
        // The last line that names the folder counts, as when the shell reads the file.
        if (std::string named = folderOfLine(line, home); !named.empty()) folder = named;
    }
    return folder.empty() ? home : folder;
}

std::string pictureName(std::string_view title, const std::tm& when, Language language) {
    std::string name;
    bool blank = false;
    for (const char c : title) {
        if (unfit(static_cast<unsigned char>(c)) || c == ' ') {
            // A blank is only noted here and written before the next kept character. Runs
            // therefore shrink to one space, and none is left at either end: "A/B: C" becomes "A B
            // C".
            blank = !name.empty();
            continue;
        }
        if (blank) name += ' ';
        blank = false;
        name += c;
    }
    // No hidden file, no name ending in a dot (awkward on other systems).
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    const Words& w = wordsOf(language);
    // Must come before the test of the first character, since front() needs a name that is not
    // empty.
    if (name.empty()) name = w.screen;
    if (name.front() == '.') name.insert(0, std::string(w.screen) + ' ');
    char time[32];
    // Hyphens stand between the hours, minutes and seconds because a colon is among the characters
    // unfit returns true for.
    std::strftime(time, sizeof time, "%Y-%m-%d %H-%M-%S", &when);
    return name + " " + time;
}

SavedPicture savePicture(const std::string& folder, const std::string& name,
                         std::span<const std::uint8_t> png, Language language) {
    const Words& w = wordsOf(language);
    const std::string base = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + name;
    SavedPicture result;
    OutputFile out;
    std::string why;
    // Leaves saved false and path empty, so a caller can rely on the message alone to explain the
    // failure.
    const auto failed = [&](int error) {
        result.message = w.notSaved + reasonOf(error, folder, w);
        return result;
    };
    if (!out.open(base + ".png", why)) return failed(out.error());
    if (std::fwrite(png.data(), 1, png.size(), out.stream()) != png.size()) {
        // Taken before abandon(), whose own library calls could overwrite errno.
        const int error = errno;
        out.abandon();
        return failed(error);
    }
    // Only the placing is repeated, not the writing. The first try is the plain name, then "name
    // (2).png" up to "name (999).png"; a taken name moves on to the next, while any other failure
    // ends the search.
    for (int n = 1; n <= 999; ++n) {
        const std::string path = n == 1 ? base + ".png" : base + " (" + std::to_string(n) + ").png";
        switch (out.placeAsNew(path, why)) {
        case OutputFile::Placement::placed:
            result.saved = true;
            result.path = path;
            result.message = w.saved + path;
            return result;
        case OutputFile::Placement::taken: continue;
        case OutputFile::Placement::failed: return failed(out.error());
        }
    }
    // All 999 names were taken: the written data is given up, and the message names the picture
    // instead of an error.
    out.abandon();
    result.message = std::string(w.notSaved) + w.tooMany + name;
    return result;
}

}  // namespace opamp::sdl
