// What a typed entry of a new-values dialog means. Both dialogs read their
// answers with the same rules; the range a value must lie in and what an
// entry outside it does belong to the dialog.
#pragma once

#include <cstddef>
#include <string_view>

namespace opamp::machinery {

// What one typed entry does.
enum class EntryAction {
    Cancel,  // end the dialog; the values entered so far stay
    Keep,    // the value keeps its old value, the dialog goes on
    Set,     // the value becomes `value`
};
struct Entry {
    EntryAction action = EntryAction::Cancel;
    float value = 0;
};

// The values a dialog accepts, in ohms or farads, and what a value outside
// them does: end the dialog (the multivibrator pages) or keep the old value
// (the oscillator pages).
struct EntryRange {
    float smallest, largest;
    EntryAction outside;
    // The unit letter's factor applied in single precision (the oscillator
    // dialog: "10n" is 10 * 1e-9F), or in double precision and rounded once.
    bool singlePrecisionUnit = false;
};

// A resistor typed in kΩ. 0 (an empty entry; also what is not a number)
// ends the dialog; a value outside the range, or not finite, does what the
// range says.
Entry resistorEntry(float kiloOhms, const EntryRange& range);
// A plain number in the range's unit (a voltage): as a resistor, without
// the kΩ.
Entry numberEntry(float number, const EntryRange& range);
// A capacitor typed as a number and its unit: "22n", "1.5u", "4,7nF",
// "0,1µF". The decimal point may be a comma; the unit letter is "n" or "u"
// (or "µ"), and a trailing "F" or "f" may follow it; blanks are ignored.
// An empty text ends the dialog; a text without one of these units (an
// upper-case "N" or "U" too), or whose number is not a number, keeps the
// value as it was; a value outside the range does what the range says.
Entry capacitorEntry(std::string_view text, const EntryRange& range);

// How many characters an entry may take: the typed line begins right of
// the "?" printed at text column `column` (8 pixels a column) and its echo
// must end at x `right`, the right edge of the area the dialog erases, left
// of the double rule and the labels beside it.
constexpr std::size_t entryLength(int column, int right) {
    const int room = right + 1 - 8 * column;
    return room > 0 ? static_cast<std::size_t>(room / 8) : 0;
}

// The multivibrator pages: 0.1 kΩ (the smallest value the keys step to) to
// 999 MΩ, 0.1 nF to 999 µF, the largest values their formats show. The
// oscillator pages: 1 Ω to 99.9 MΩ and 0.1 nF to 999 µF, likewise.
inline constexpr EntryRange kMultivibratorResistors{100.0F, 999e6F, EntryAction::Cancel};
inline constexpr EntryRange kMultivibratorCapacitors{0.1e-9F, 999e-6F, EntryAction::Cancel};
inline constexpr EntryRange kOscillatorResistors{1.0F, 99.9e6F, EntryAction::Keep};
inline constexpr EntryRange kOscillatorCapacitors{1e-10F, 999e-6F, EntryAction::Keep, true};

}  // namespace opamp::machinery
