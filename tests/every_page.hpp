// Every page with the keys that reach all its drawing: gaps revealed and
// reset, values stepped, dialogs answered, pages closed. A new page adds
// its line. The draw-string check and the English edition's tests run them.
#pragma once

namespace opamp::every_page {

struct PageScript {
    const char* name;
    const char* keys;  // typed in the main menu
};

// clang-format off
inline constexpr PageScript kEveryPage[] = {
    {"Basics", "g <right> <right> <right> <right> <right> <right> <right> <right> <right> <right> "
               "<right> <right> <right> <right> <left> <enter> <enter>"},
    {"CharacteristicValues", "w <right> <right> <right> <right> <right> <right> <right> <left> <enter> <enter>"},
    {"TransferCharacteristics", "k <right> <right> <right> <right> <right> <right> <right> <left> <f10> 2 5 <enter> "
                                "<up> <down> <f10> 1 1 0 <enter> 1 2 <right> <left> <enter> <enter>"},
    {"Comparator", "1 <up> <down> <f3> <f4> <right> <left> 2 <up> <down> <f3> <f4> <f5> <f6> <right> "
                   "<left> <enter> <enter>"},
    {"Bistable", "4 <up> <down> <right> <left> <enter> <enter>"},
    {"SymmetricAstable", "2 a <up> <down> <right> <left> <f3> <f4> <f5> <f6> <f10> 22 <enter> 47 <enter> "
                         "100 <enter> 220 <enter> <enter> <enter>"},
    {"VariableDutyAstable", "2 b <up> <down> <right> <left> <f3> <f4> <f5> <f6> <f7> <f8> <f10> 10 <enter> "
                            "22 <enter> 47 <enter> 100 <enter> 220 <enter> <enter> <enter>"},
    {"Monostable", "3 <up> <down> <right> <left> <f1> <f2> <f3> <f4> <f5> <f6> <enter> <enter>"},
    {"WienBridge", "5 a <up> <down> <right> <left> <f1> <f2> <f3> <f4> <f10> 10 <enter> 10n <enter> "
                   "10 <enter> 10n <enter> <enter> <enter>"},
    {"TwinT", "5 b <up> <down> <right> <left> <enter> <enter>"},
    {"LowPass", "6 a x y"},
    {"HighPass", "6 b x y"},
    {"Overview", "u <right> <left> <right> 7"},
    {"MenuNotesColours", "<f11> <enter> f s <wait:1> x n"},
    {"PrintingNotes", "<f12> <enter>"},
    {"ExitQuestion", "x n"},
};
// clang-format on

}  // namespace opamp::every_page
