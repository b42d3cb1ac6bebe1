// Code page 437, the character set of every screen text and key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace opamp {

// The Unicode character that code page 437 shows for a code (codes 1-31 as
// their graphic forms, e.g. 24 '↑', 26 '→'; 0 as U+0000).
char32_t unicodeOfCp437(unsigned char code);

// UTF-8 to code page 437. Bytes below 128 stay as they are (control bytes
// included, so "\x0d" is code 13); characters of the code page, its graphic
// forms of codes 1-31 included, become their codes; other characters become
// '?'. A byte that does not begin a well-formed UTF-8 character is taken as a
// code page 437 code as it stands, so a key string ("\x84" for ä) keeps its
// character.
std::string toCp437(std::string_view utf8);

// Decodes the UTF-8 character at s[pos] and advances pos past it; nothing
// (pos as it was) when the bytes there are not a well-formed one: a stray or
// truncated sequence, an overlong form, a surrogate or a code beyond Unicode.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos);

// The code page 437 code of one Unicode character, or -1 when it has none.
int cp437CodeOf(char32_t c);

// Code page 437 to UTF-8: codes 128-255 as their Unicode characters, bytes
// below 128 (control bytes included) unchanged.
std::string cp437ToUtf8(std::string_view cp437);

}  // namespace opamp
