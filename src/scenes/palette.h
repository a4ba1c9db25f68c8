#pragma once
#include "engine/math.h"

namespace scenes::palette {

using engine::Color;

inline constexpr Color kGround = Color::Rgb(92, 168, 74);
inline constexpr Color kGrassEdge = Color::Rgb(150, 222, 100);
inline constexpr Color kBall = Color::Rgb(255, 255, 255);
inline constexpr Color kBallShade = Color::Rgb(214, 222, 230);
inline constexpr Color kArrowReady = Color::Rgb(255, 214, 64, 240);
inline constexpr Color kArrowBlocked = Color::Rgb(235, 90, 80, 170);
inline constexpr Color kFlagPole = Color::Rgb(245, 245, 245);
inline constexpr Color kFlag = Color::Rgb(232, 64, 72);
inline constexpr Color kCup = Color::Rgb(48, 84, 44);
inline constexpr Color kFalling = Color::Rgb(255, 255, 255, 150);

}  // namespace scenes::palette
