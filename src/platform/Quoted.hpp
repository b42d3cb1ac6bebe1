// Offending text quoted for a message of the snapshot tool: readable,
// escaped and short, whatever bytes the user gave.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace opamp {

// The longest quotation, in bytes shown (about); longer text keeps its start
// and end around a "…".
inline constexpr std::size_t kQuoteLength = 80;

// `text` in double quotes: UTF-8 characters as they are; control codes,
// DEL and bytes that are not UTF-8 as \xNN; a backslash as \\ and a double
// quote as \".
std::string quoted(std::string_view text);

}  // namespace opamp
