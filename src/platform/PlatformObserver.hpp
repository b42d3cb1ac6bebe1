// What the program tells whoever watches it, apart from what a backend must
// do: which keys it took, what taps became, what it wrote, which page it shows, and messages
// for the user outside the screen. The snapshot tool records all of it for
// its trace; the desktop and the browser take the messages only. Set on the
// platform (Platform::setObserver); without one nobody is told.
#pragma once

#include <cstddef>
#include <string_view>

namespace opamp {

class PlatformObserver {
public:
    virtual ~PlatformObserver() = default;

    // The program took a key: read it by a poll, or ran (or swallowed) its handler.
    virtual void keyTaken() {}
    // A key arrived while the keyboard buffer was full and was dropped.
    virtual void keyDropped(std::string_view /*key*/) {}

    // A tap at (x, y) of the picture became `key` ("" when it became none).
    virtual void tapMapped(int /*x*/, int /*y*/, std::string_view /*key*/) {}

    // Graphic text and text-cursor output, as written. The strings are code page 437.
    virtual void textDrawn(int /*y*/, int /*x*/, int /*attribute*/, int /*font*/, int /*spacing*/,
                           std::string_view /*cp437*/) {}
    virtual void printed(int /*row*/, int /*column*/, int /*attribute*/,
                         std::string_view /*cp437*/) {}
    // A draw string of the program that did not parse at `position` (the
    // drawing stopped there).
    virtual void drawFailed(std::string_view /*macro*/, std::size_t /*position*/) {}

    // A page's title bar (or the main menu's) shows this title: its text
    // without the arrows around it, in UTF-8 ("Komparator" for
    // ">>>> Komparator <<<<").
    virtual void titleShown(std::string_view /*utf8*/) {}

    // A message for the user outside the screen (the desktop writes it to standard error).
    virtual void reportError(std::string_view /*message*/) {}
};

}  // namespace opamp
