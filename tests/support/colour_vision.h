/*
 * Works out how strongly two colours contrast for one kind of sight. ContrastRatio asks Luminance
 * for each colour, which turns the channels linear with ToLinear, applies the matrix of the chosen
 * deficiency and weights the sum. Alpha plays no part on that path, so a translucent colour has to
 * go through Over first, together with what lies beneath it.
 */
#pragma once
// Contrast as the eye sees it: relative luminance and contrast ratio (WCAG 2), and colours as
// seen with protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009,
// full severity, in linear RGB).
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/math.h"

namespace test_support {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
// A new Vision has to be added here by hand, and to the matrix choice in Luminance, which treats a
// value it does not list as typical sight.
inline constexpr std::array kAllVisions{Vision::Typical, Vision::Protanopia, Vision::Deuteranopia,
                                        Vision::Tritanopia};

inline const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Typical: return "typical";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

// Undoes the sRGB curve for a channel in 0 to 1: 0.5 becomes about 0.214.
inline float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The colour's relative luminance as seen with `vision`.
inline float Luminance(engine::Color c, Vision vision) {
    using Matrix = std::array<std::array<float, 3>, 3>;
    // Each row of the three matrices sums to 1, so greys come out unchanged.
    static constexpr Matrix kProtanopia{{{0.152286f, 1.052583f, -0.204868f},
                                         {0.114503f, 0.786281f, 0.099216f},
                                         {-0.003882f, -0.048116f, 1.051998f}}};
    static constexpr Matrix kDeuteranopia{{{0.367322f, 0.860646f, -0.227968f},
                                           {0.280085f, 0.672501f, 0.047413f},
                                           {-0.011820f, 0.042940f, 0.968881f}}};
    static constexpr Matrix kTritanopia{{{1.255528f, -0.076749f, -0.178779f},
                                         {-0.078411f, 0.930809f, 0.147602f},
                                         {0.004733f, 0.691367f, 0.303900f}}};
    std::array<float, 3> rgb{ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    const Matrix* m = vision == Vision::Protanopia     ? &kProtanopia
                      : vision == Vision::Deuteranopia ? &kDeuteranopia
                      : vision == Vision::Tritanopia   ? &kTritanopia
                                                       : nullptr;
    if (m) {
        std::array<float, 3> seen{};
        // Every row needs all three original channels, hence the separate array. Negative entries
        // can leave the range: pure blue with protanopia gives a red of -0.205, clamped to 0.
        for (int i = 0; i < 3; ++i)
            seen[i] = std::clamp((*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2], 0.0f, 1.0f);
        rgb = seen;
    }
    return 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
}

inline float ContrastRatio(engine::Color a, engine::Color b, Vision vision) {
    const float la = Luminance(a, vision), lb = Luminance(b, vision);
    // The lighter colour goes on top, so argument order does not matter: equal colours give 1,
    // white on black 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `over` laid on `under` with its own opacity.
inline engine::Color Over(engine::Color over, engine::Color under) {
    // Mixes the stored channel values, not linear light, and treats `under` as opaque whatever its
    // alpha.
    return {under.r + (over.r - under.r) * over.a, under.g + (over.g - under.g) * over.a,
            under.b + (over.b - under.b) * over.a, 1};
}

}  // namespace test_support
