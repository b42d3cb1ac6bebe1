// What the browser page says under the picture about the key script in its
// address, in the edition's language: the German texts are the catalogue's
// keys, as everywhere. Free of Emscripten so that it can be checked on its
// own.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Catalogue.hpp"
#include "platform/Cp437.hpp"

namespace opamp::web {

enum class ScriptMessage { notEncoded, tooLong, refused, stopped };

// The German texts, in the order of ScriptMessage; a '#' stands for what is
// filled in: the longest script taken, or why the script was refused (the
// key-script parser's own words, as the snapshot tool writes them).
inline constexpr std::array<std::string_view, 4> kScriptMessages = {
    "Die Tastenfolge in der Adresse ist nicht richtig URL-kodiert; das Programm startet ohne "
    "sie.",
    "Die Tastenfolge in der Adresse ist länger als # Zeichen; das Programm startet ohne sie.",
    "Die Tastenfolge in der Adresse wurde nicht abgespielt: #. Das Programm startet ohne sie.",
    "Die Tastenfolge in der Adresse wurde nach einer Stunde Programmzeit abgebrochen.",
};

// The message in UTF-8 as `edition` words it, with `filling` (UTF-8) in
// place of its '#'.
inline std::string scriptMessage(const Translator& edition, ScriptMessage which,
                                 std::string_view filling = {}) {
    const std::string_view german = kScriptMessages[static_cast<std::size_t>(which)];
    const std::string words = cp437ToUtf8(edition.translate(toCp437(german)));
    const std::string filled[] = {std::string(filling)};
    return fillFigures(words, filled);
}

}  // namespace opamp::web
