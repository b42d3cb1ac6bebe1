// Fill-in texts: runs of full stops that cursor right fills, one after the
// other, with their answers, and that cursor left empties again.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "basics/Placing.hpp"
#include "platform/TextKit.hpp"
#include "shell/App.hpp"

namespace opamp::basics {

// The items of a gap, in textFont with spacing 0: the answer (accentInk
// unless stated) and the words after it that the erase box covered (mainInk).
inline TextBlock answerAt(int x, int y, std::string_view text, Ink colour = &Colours::accentInk) {
    return {x, y, colour, fonts::textFont, 0, text};
}
inline TextBlock restAt(int x, int y, std::string_view text) {
    return {x, y, &Colours::mainInk, fonts::textFont, 0, text};
}

// One gap: the boxes filled with paper, then the items drawn in order (the
// answer, and the words after it that the boxes covered).
struct Gap {
    std::vector<Box> erase;
    std::vector<TextBlock> items;
};

// What a page hands over: its gaps in reveal order, the area holding them
// and the routine that writes the text with every gap unrevealed. The reset
// fills the area with paper before writing the text; a page whose text is
// cleared line by line leaves the area empty and clears in its routine.
struct GapExercise {
    std::vector<Gap> gaps;
    std::vector<Box> area;
    std::function<void(App&)> gapText;
};

class GapText {
public:
    GapText(App& app, GapExercise exercise) : app_(app), exercise_(std::move(exercise)) {}

    // Cursor right: fills gap number answerStep (if there is one) and counts on.
    void revealNext();
    // Cursor left: every gap empty again, answerStep back to 1.
    void reset();
    // Writes the unrevealed text (the page build) and sets answerStep to 1.
    void drawUnrevealed();
    // Cursor right reveals, cursor left resets. The handlers capture this
    // object: keep it in the page's PageState.
    void installHandlers();

    [[nodiscard]] int answerStep() const { return answerStep_; }

private:
    App& app_;
    GapExercise exercise_;
    int answerStep_ = 1;
};

// The footer of a fill-in page: "Ändern:", "Text ergänzen =" with the left
// and right arrow caps, "<┘=Menü" and the corner tag.
void gapFooter(App& app);

// The close of a fill-in page: the gaps' handlers act until a plain key
// comes, which is discarded, then the page close.
void closeAfterGaps(App& app);

}  // namespace opamp::basics
