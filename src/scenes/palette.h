#pragma once
#include "engine/math/math.h"

namespace scenes::palette {

using engine::Color;

inline constexpr Color kGround = Color::Rgb(92, 168, 74);
inline constexpr Color kGrassEdge = Color::Rgb(150, 222, 100);
inline constexpr Color kBall = Color::Rgb(255, 255, 255);
inline constexpr Color kBallShade = Color::Rgb(214, 222, 230);
inline constexpr Color kArrowReady = Color::Rgb(255, 232, 120, 240);  // a putt
inline constexpr Color kArrowHot = Color::Rgb(255, 104, 24, 250);     // full force
inline constexpr Color kPreviewDot = Color::Rgb(255, 255, 255, 210);
inline constexpr Color kArrowBlocked = Color::Rgb(235, 90, 80, 170);
inline constexpr Color kFlagPole = Color::Rgb(245, 245, 245);
inline constexpr Color kFlag = Color::Rgb(232, 64, 72);
inline constexpr Color kCup = Color::Rgb(48, 84, 44);
inline constexpr Color kFalling = Color::Rgb(255, 255, 255, 150);

// Screens.
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);
inline constexpr Color kInk = Color::Rgb(34, 52, 60);
inline constexpr Color kAccent = Color::Rgb(255, 170, 50);
inline constexpr Color kShade = Color::Rgb(20, 30, 40, 110);
inline constexpr Color kPill = Color::Rgb(32, 50, 64);  // opaque: nothing shows through the figures
inline constexpr Color kPanelLight = Color::Rgb(250, 252, 250);
inline constexpr Color kDim = Color::Rgb(10, 20, 30, 150);
inline constexpr Color kHomeShade = Color::Rgb(10, 30, 40, 60);
inline constexpr Color kOn = Color::Rgb(88, 176, 92);
inline constexpr Color kOff = Color::Rgb(150, 160, 168);
inline constexpr Color kLink = Color::Rgb(232, 238, 242);  // the light faces of the links
inline constexpr Color kNote = Color::Rgb(255, 236, 196);  // what a link or COPY did
inline constexpr Color kMutedInk = Color::Rgb(96, 110, 120);
inline constexpr Color kFacebook = Color::Rgb(59, 89, 152);
inline constexpr Color kTwitter = Color::Rgb(29, 155, 240);

}  // namespace scenes::palette
