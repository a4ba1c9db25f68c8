/*
 * Plain value types for vectors and colours, with the interpolation and smoothing functions that
 * move them over time. Everything is computed from the arguments and returned by value; the one
 * state carried between calls is the velocity that the caller of SmoothDamp owns. The Vec3 steps
 * are built from its operators, Length and Dot.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by zero, so the
        // result is not always of unit length.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The fraction is not clamped here, nor in the Vec2 overload or Color::Lerped: t = 1.5 from 0 to
// 10 gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
// Interpolation with the fraction clamped to [0, 1], as camera glides expect.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
// Moves towards the target by at most maxDelta, landing exactly on it when nearer.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Length();
    // The zero test matters when maxDelta is negative: without it, equal points would divide by
    // zero below.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}

// The critically damped spring towards `target`: `velocity` is carried from call to call, and
// the result never passes the target (it lands on it, at rest, instead). No speed limit.
inline Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    float T = std::max(0.0001f, smoothTime);
    float omega = 2.0f / T;
    float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial: omega 10 and a step of 0.05 give x = 0.5 and k near
    // 0.606.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Vec3 result = target + (change + temp) * k;
    // Positive when the result lies beyond the target as seen from the start: from 0 towards 10, a
    // result of 10.5 gives 10 * 0.5 = 5, so 10 is returned.
    if (Dot(target - current, result - target) > 0) {
        velocity = {};
        return target;
    }
    return result;
}

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Maps 0..255 to 0..1 without clamping.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Color Lerped(Color o, float t) const {
        return {Lerp(r, o.r, t), Lerp(g, o.g, t), Lerp(b, o.b, t), Lerp(a, o.a, t)};
    }
};

}  // namespace engine
