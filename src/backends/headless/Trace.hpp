// The snapshot trace: what the program wrote and sounded, and the script keys
// as they were delivered, one record a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace opamp::headless {

enum class TraceKind { Text, Print, Tone, Key, Dropped, Snap, DrawFault, Tap, End };

struct TraceRecord {
    TraceKind kind = TraceKind::End;
    double time = 0;  // program time of the record (not written to the file)
    // Text: the top-left corner of the first character cell; Print: row and
    // column of the text cursor (x holds the column, y the row); DrawFault:
    // x holds the position in the draw string where it stopped parsing; Tap:
    // the position tapped.
    int y = 0;
    int x = 0;
    int attribute = 0;  // 0-15, as drawn
    int font = 0;
    int spacing = 0;
    int hertz = 0;
    int ticks = 0;
    // Text and Print: code page 437 bytes. Key: the script token (UTF-8);
    // Dropped: the token of the key a full keyboard buffer dropped.
    // Snap: the picture's number in the series, from 1. Tap: the token of
    // the key the tap became, "" when it became none.
    // DrawFault: the draw string.
    std::string string;

    [[nodiscard]] int row() const { return y; }
    [[nodiscard]] int column() const { return x; }
    // The string in UTF-8 (code page 437 mapped to Unicode; a key token as it stands).
    [[nodiscard]] std::string utf8() const;
};

// A code page 437 string as the trace writes it: Unicode characters in UTF-8,
// codes below 32 as \xNN, a backslash as \\.
std::string traceString(std::string_view cp437);

// One line of the trace file, without the line end:
//   text <tab> y x attribute font spacing string
//   print <tab> row column attribute string
//   tone <tab> frequency ticks
//   key <tab> token
//   dropped <tab> token
//   snap <tab> number
//   tap <tab> x y token (of the key it became, or "none")
//   drawfault <tab> position draw-string
//   end
std::string traceLine(const TraceRecord& record);

// The whole trace file: every record's line followed by "\n".
std::string traceFile(const std::vector<TraceRecord>& records);

}  // namespace opamp::headless
