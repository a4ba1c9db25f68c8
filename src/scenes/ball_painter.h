#pragma once
// Brushes for the ball pictures: everything clipped to a ball of radius `r` at the origin.
#include <functional>

#include "engine/render/sprite.h"

namespace scenes::paint {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

// The ball's ground colour.
void Ball(Sprite& s, float r, Color color);
// A band across the ball between two edges that may wander with the height y.
void Band(Sprite& s, float r, const std::function<float(float)>& left, const std::function<float(float)>& right,
          Color color, int samples = 24);
// A slice of the ball between two angles (radians, anticlockwise from +x).
void Wedge(Sprite& s, float r, float from, float to, Color color, int segments = 10);
// A thick arc of a circle (a smile, a ring seen edge-on), between two angles.
void Arc(Sprite& s, Vec2 center, float radius, float thickness, float from, float to, Color color, int segments = 14);
// An ellipse.
void Oval(Sprite& s, Vec2 center, Vec2 radii, Color color, int segments = 20);
// Light from the upper left: a lit middle, a darker rim, a thin outline and a shine.
void Shade(Sprite& s, float r);

}  // namespace scenes::paint
