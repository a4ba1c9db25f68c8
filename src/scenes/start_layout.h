#pragma once
// The start screen's bands, in reference pixels from the top of the 540x960 view. The first
// hole's flag can stand as high as 603 (its cup at 684) and the tee is always low on the left, so
// everything the start screen shows ends above 600: the title and its hint under the first
// hole's cloud, PLAY, the row of LEVELS, GIFT and BALLS, and the menu row with its captions.
namespace scenes::start_layout {

inline constexpr float kTitleTop = 210;  // ENDLESS, FAIRWAY and the hint under them
inline constexpr float kTitleHeight = 128;
inline constexpr float kTitleMiddle = kTitleTop + kTitleHeight / 2;
inline constexpr float kPlayMiddle = 382;
inline constexpr float kPlayHeight = 72;
inline constexpr float kRowMiddle = 461;  // LEVELS, GIFT and BALLS
inline constexpr float kRowHeight = 66;
inline constexpr float kMenuTop = 504;    // the menu row: its buttons, then their captions
inline constexpr float kLowestEdge = 600;  // nothing of the start screen reaches below this

}  // namespace scenes::start_layout
