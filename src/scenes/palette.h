/*
 * Compile-time colours shared by the scene builders, given as 0–255 channels with an optional
 * fourth value for opacity. The outer set colours the sprites and tints built once in SceneAssets
 * and the ball tuning. The nested desert and snow sets reuse names such as kGround and kBall, so
 * the qualifier decides which is meant. BuildCourseLook copies both sets into the
 * BackgroundGenerator's table, desert at index 0 and snow at index 1.
 */
#pragma once
#include "engine/math/math.h"

namespace scenes::palette {

using engine::Color;

// Initial colour of the one shared ground material, which BuildCourseLook also hands to the
// BackgroundGenerator along with each theme's own kGround.
inline constexpr Color kGround = Color::Rgb(92, 168, 74);
inline constexpr Color kGrassEdge = Color::Rgb(150, 222, 100);
inline constexpr Color kBall = Color::Rgb(255, 255, 255);
inline constexpr Color kBallShade = Color::Rgb(214, 222, 230);
// The arrow's fill sprites are plain white, so this tint alone gives them their colour.
inline constexpr Color kArrowReady = Color::Rgb(255, 232, 120, 240);  // a putt
inline constexpr Color kArrowHot = Color::Rgb(255, 104, 24, 250);     // full force
inline constexpr Color kPreviewDot = Color::Rgb(255, 255, 255, 235);
inline constexpr Color kArrowBlocked = Color::Rgb(235, 90, 80, 170);
inline constexpr Color kFlagPole = Color::Rgb(245, 245, 245);
inline constexpr Color kFlag = Color::Rgb(232, 64, 72);
// Drawn last into the flag sprite, so it covers the foot of the pole.
inline constexpr Color kCup = Color::Rgb(48, 84, 44);
// Start colour of the falling particles; the themes supply kDust and kFlakes for the same effect.
inline constexpr Color kFalling = Color::Rgb(255, 255, 255, 150);
inline constexpr Color kCoinFace = Color::Rgb(255, 200, 48);
inline constexpr Color kCoinRim = Color::Rgb(214, 140, 20);
inline constexpr Color kCoinShine = Color::Rgb(255, 240, 160);

// The desert: sand and dust under a warm haze.
namespace desert {
inline constexpr Color kSkyTop = Color::Rgb(84, 154, 214);
inline constexpr Color kSkyHorizon = Color::Rgb(250, 216, 164);
inline constexpr Color kFarDune = Color::Rgb(238, 196, 136), kFarDuneShade = Color::Rgb(226, 176, 118);
inline constexpr Color kNearDune = Color::Rgb(232, 180, 112), kNearDuneShade = Color::Rgb(220, 164, 98);
inline constexpr Color kCactus = Color::Rgb(112, 140, 76);
// Equal to kNearDuneShade, so the strip under the tiles matches the hills' shaded side; change the
// two together.
inline constexpr Color kBand = Color::Rgb(220, 164, 98);
inline constexpr Color kGround = Color::Rgb(172, 104, 52);
inline constexpr Color kEdge = Color::Rgb(242, 208, 140);
inline constexpr Color kDust = Color::Rgb(246, 226, 186, 150);
inline constexpr Color kBall = Color::Rgb(255, 255, 255);
// Used only while the plain ball is worn; a chosen character with its own look keeps its own trail
// colour.
inline constexpr Color kTrail = Color::Rgb(255, 236, 190, 120);
}  // namespace desert

// The snow: white ridges under a cold sky, flakes falling.
namespace snow {
inline constexpr Color kSkyTop = Color::Rgb(62, 110, 182);
// With kSkyTop, also the sky material's initial gradient in SceneAssets.
inline constexpr Color kSkyHorizon = Color::Rgb(212, 228, 246);
inline constexpr Color kRock = Color::Rgb(104, 124, 158), kRockShade = Color::Rgb(84, 102, 136);
inline constexpr Color kSnowCap = Color::Rgb(246, 250, 255);
inline constexpr Color kNearRidge = Color::Rgb(184, 204, 230), kNearRidgeShade = Color::Rgb(160, 182, 214);
inline constexpr Color kPine = Color::Rgb(46, 92, 86);
// Equal to kNearRidgeShade, the same pairing as in the desert set.
inline constexpr Color kBand = Color::Rgb(160, 182, 214);
inline constexpr Color kGround = Color::Rgb(226, 236, 248);
inline constexpr Color kEdge = Color::Rgb(255, 255, 255);
inline constexpr Color kFlakes = Color::Rgb(255, 255, 255, 210);
inline constexpr Color kBall = Color::Rgb(255, 122, 92);  // a ball that shows on snow
inline constexpr Color kTrail = Color::Rgb(255, 160, 130, 120);
}  // namespace snow

// Screens.
inline constexpr Color kWhite = Color::Rgb(255, 255, 255);
inline constexpr Color kInk = Color::Rgb(34, 52, 60);
inline constexpr Color kAccent = Color::Rgb(255, 170, 50);
// Translucent, 110 of 255 or about 43%, so the course stays visible behind the height marker.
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
