// Saving the screen from the desktop program (Ctrl+S, the Print key): the
// picture opamp-snap writes, into the user's pictures folder, named after
// the page and the time, never over a file that is there already. Free of
// SDL so that it can be checked on its own.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Catalogue.hpp"

namespace opamp::sdl {

// Reads an environment variable: nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;
const char* processEnvironment(const char* name);

// The folder pictures go to: XDG_PICTURES_DIR from the environment, else as
// the user's folders file names it ($XDG_CONFIG_HOME/user-dirs.dirs, by
// default ~/.config/user-dirs.dirs, "$HOME/Bilder" as the desktop writes it),
// else the home folder.
std::string picturesFolder(const Environment& environment = processEnvironment);

// The file name (without ".png") for a picture of the page `title` (as the
// edition shows it) taken at `when`: "Komparator 2027-01-02 16-30-05".
// Characters that file names on common systems cannot hold are left out; a
// title that leaves no name gives the edition's word for the screen.
std::string pictureName(std::string_view title, const std::tm& when,
                        Language language = Language::german);

struct SavedPicture {
    bool saved = false;
    std::string path;     // the file written, when saved
    std::string message;  // for the window title: what was saved, or why not
};

// Writes `png` into `folder` as "<name>.png", or "<name> (2).png" and so on
// when that is taken, through a temporary file there; a file already there
// is never replaced, and on failure nothing is left behind. The message is
// in the edition's language.
SavedPicture savePicture(const std::string& folder, const std::string& name,
                         std::span<const std::uint8_t> png, Language language = Language::german);

}  // namespace opamp::sdl
