#pragma once
// Where the controls of the master strip (737), the delay-unit selector
// (859) and the distance panel (1048) sit, in dialog units of the panels'
// font: the templates place them there and the backgrounds draw what lies
// under them.

struct DluRect {
    int x, y, cx, cy;
};

// Master level strip, 62 x 142.
constexpr DluRect MASTER_DIALOG{0, 0, 62, 142};
constexpr DluRect MASTER_EDIT{5, 14, 53, 10};
constexpr DluRect MASTER_SPIN{50, 14, 8, 10};
constexpr DluRect MASTER_SLIDER{5, 27, 50, 80};
constexpr DluRect MASTER_MUTE{5, 109, 53, 14};
constexpr DluRect MASTER_UNIT{2, 125, 58, 14};

// Delay-unit selector, 94 x 22: ms, cm, inch from the left.
constexpr DluRect SELECTOR_DIALOG{0, 0, 94, 22};
constexpr DluRect SELECTOR_MS{2, 3, 29, 18};
constexpr DluRect SELECTOR_CM{32, 3, 29, 18};
constexpr DluRect SELECTOR_INCH{62, 3, 29, 18};

// Distance panel, 157 x 211.
constexpr DluRect CAR_DIALOG{0, 0, 157, 211};
constexpr DluRect CAR_RESET{6, 17, 50, 14};
constexpr DluRect CAR_CALCULATE{94, 16, 50, 14};
// Per output: its speaker mark on the car, its distance edit, its spin
// (the spins hold the values and stay hidden).
struct CarPlace {
    DluRect mark;
    DluRect edit;
    DluRect spin;
};
constexpr CarPlace CAR_PLACES[8] = {
    {{25, 69, 13, 11}, {0, 74, 25, 10}, {9, 183, 9, 14}},
    {{109, 69, 12, 10}, {128, 74, 25, 10}, {27, 183, 9, 14}},
    {{25, 85, 12, 10}, {0, 90, 25, 10}, {45, 183, 9, 14}},
    {{109, 85, 12, 10}, {128, 90, 25, 10}, {63, 183, 9, 14}},
    {{25, 136, 12, 10}, {0, 141, 25, 10}, {81, 183, 9, 14}},
    {{109, 136, 12, 10}, {128, 141, 25, 10}, {99, 183, 9, 14}},
    {{51, 158, 12, 10}, {24, 164, 25, 10}, {117, 183, 9, 14}},
    {{82, 158, 12, 10}, {102, 164, 25, 10}, {135, 183, 9, 14}},
};
