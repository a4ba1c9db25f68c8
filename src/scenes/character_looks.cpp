/*
 * Draws each ball character from the brushes and offers them as one catalogue for the character
 * manager. A row of the look table ties a name, price and trail to a drawing function; the first
 * call to the catalogue runs all those functions and keeps the sprites in static storage, and the
 * templates point at them. The drawing functions share one pattern: ground colour, markings, face,
 * then the shading on top. Only the planet adds something after the shading.
 */
#include "scenes/character_looks.h"

#include <array>
#include <cmath>

#include "scenes/ball_painter.h"
#include "scenes/scene_object.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;
namespace p = paint;

constexpr float kR = 0.5f;  // every picture is one unit across
constexpr float kPi = 3.14159265f;
constexpr Color kInk = Color::Rgb(30, 30, 38);
constexpr Color kEyeWhite = Color::Rgb(255, 255, 255);

// Two round eyes with a glint, looking slightly up and to the right.
void Eyes(Sprite& s, float y = 0.08f, float apart = 0.16f, float size = 0.085f) {
    // Each eye is stacked from the back: white, pupil, glint. The pupil and glint offsets scale
    // with size, so small eyes keep the same gaze.
    for (float x : {-apart, apart}) {
        p::Oval(s, {x, y}, {size, size * 1.15f}, kEyeWhite);
        p::Oval(s, {x + size * 0.25f, y + size * 0.2f}, {size * 0.55f, size * 0.62f}, kInk);
        p::Oval(s, {x + size * 0.42f, y + size * 0.45f}, {size * 0.18f, size * 0.18f}, kEyeWhite, 8);
    }
}

// The angles run along the bottom of a circle, about -143 to -37 degrees, so the arc curves
// upwards at its ends. By default the centre is at -0.02 + 0.2 * 0.35 = 0.05 and the lowest point
// of the arc's middle line at -0.15.
void Smile(Sprite& s, float y = -0.02f, float width = 0.2f) { p::Arc(s, {0, y + width * 0.35f}, width, 0.045f, -2.5f, -0.64f, kInk); }

void Cheeks(Sprite& s, Color c) {
    for (float x : {-0.27f, 0.27f}) p::Oval(s, {x, -0.1f}, {0.07f, 0.045f}, c);
}

Sprite Classic() {  // a white golf ball, its dimples in rows
    Sprite s;
    p::Ball(s, kR, Color::Rgb(248, 250, 252));
    for (int row = -3; row <= 3; ++row)
        for (int col = -3; col <= 3; ++col) {
            // Odd rows shift by half a column, 0.065, to stagger the dimples. The test also holds
            // for negative rows, since -3 % 2 is -1 and counts as true.
            Vec2 c{(static_cast<float>(col) + (row % 2 ? 0.5f : 0.0f)) * 0.13f, static_cast<float>(row) * 0.12f};
            // Dimples centred 0.43 or more from the middle are left out, which keeps whole ovals
            // inside the rim of 0.5.
            if (c.Length() < kR * 0.86f) p::Oval(s, c, {0.035f, 0.032f}, Color::Rgb(214, 222, 232), 10);
        }
    p::Shade(s, kR);
    return s;
}

Sprite Sunny() {  // a sunny smiley
    Sprite s;
    p::Ball(s, kR, Color::Rgb(255, 206, 52));
    p::Band(s, kR, [](float) { return -1.0f; }, [](float y) { return -0.52f + y * 0.1f; }, Color::Rgb(255, 186, 40));
    Cheeks(s, Color::Rgb(255, 140, 90, 200));
    Eyes(s);
    Smile(s);
    p::Shade(s, kR);
    return s;
}

Sprite BeachBall() {  // six coloured slices round a white cap
    Sprite s;
    const std::array<Color, 6> slices{Color::Rgb(236, 64, 72), Color::Rgb(255, 255, 255), Color::Rgb(46, 132, 230),
                                      Color::Rgb(255, 255, 255), Color::Rgb(255, 200, 40), Color::Rgb(255, 255, 255)};
    // The six slices of 60 degrees close the full circle between them, so no ground colour is
    // needed; the 0.3 radians only turn the pattern.
    for (int i = 0; i < 6; ++i) p::Wedge(s, kR, kPi / 3 * static_cast<float>(i) + 0.3f, kPi / 3 * static_cast<float>(i + 1) + 0.3f, slices[static_cast<size_t>(i)]);
    p::Oval(s, {0, 0}, {0.09f, 0.09f}, Color::Rgb(255, 255, 255));
    p::Shade(s, kR);
    return s;
}

Sprite Melon() {  // a watermelon's wavy stripes
    Sprite s;
    p::Ball(s, kR, Color::Rgb(132, 204, 86));
    // The two edges wave 1.2 radians out of step, so a stripe swells and narrows around its mean
    // width of 0.09. One wave is about 0.24 high and the 40 samples are 0.025 apart, which leaves
    // nearly ten per wave; far fewer would make the edges jagged.
    for (float x : {-0.36f, -0.12f, 0.12f, 0.36f})
        p::Band(s, kR, [x](float y) { return x - 0.045f + 0.025f * std::sin(y * 26); },
                [x](float y) { return x + 0.045f + 0.025f * std::sin(y * 26 + 1.2f); }, Color::Rgb(40, 112, 48), 40);
    p::Shade(s, kR);
    return s;
}

Sprite Ladybug() {  // red wings with black spots, a black head
    Sprite s;
    p::Ball(s, kR, Color::Rgb(226, 42, 48));
    p::Band(s, kR, [](float) { return -0.015f; }, [](float) { return 0.015f; }, kInk);
    for (Vec2 c : {Vec2{-0.22f, -0.12f}, Vec2{0.22f, -0.12f}, Vec2{-0.15f, -0.33f}, Vec2{0.15f, -0.33f},
                   Vec2{-0.32f, 0.1f}, Vec2{0.32f, 0.1f}})
        p::Oval(s, c, {0.075f, 0.075f}, kInk);
    // Up to y = 0.22 both edges sit on the left rim and the band has no width; above it the band
    // spans the ball and forms the head. It has to precede the eyes, which lie on it.
    p::Band(s, kR, [](float) { return -1.0f; }, [](float y) { return y > 0.22f ? 1.0f : -1.0f; }, kInk);
    Eyes(s, 0.34f, 0.12f, 0.06f);
    p::Shade(s, kR);
    return s;
}

Sprite Panda() {  // white with ears, patches round the eyes
    Sprite s;
    // The ears are centred on the rim, as (0.3, 0.4) is 0.5 from the middle, and are drawn first
    // so that the ball covers their inner part.
    for (float x : {-0.3f, 0.3f}) p::Oval(s, {x, 0.4f}, {0.13f, 0.13f}, kInk);
    p::Ball(s, kR, Color::Rgb(250, 250, 250));
    for (float x : {-0.16f, 0.16f}) p::Oval(s, {x, 0.07f}, {0.11f, 0.14f}, kInk);
    // These centres are the patch centres of -0.16 and 0.16 moved 0.02 to the right, so both eyes
    // look the same way rather than mirroring each other.
    for (float x : {-0.14f, 0.18f}) {
        p::Oval(s, {x, 0.09f}, {0.045f, 0.05f}, kEyeWhite, 10);
        p::Oval(s, {x + 0.01f, 0.095f}, {0.022f, 0.025f}, kInk, 8);
    }
    p::Oval(s, {0, -0.1f}, {0.06f, 0.04f}, kInk, 12);
    p::Arc(s, {0, -0.1f}, 0.08f, 0.03f, -2.4f, -0.74f, kInk);
    Cheeks(s, Color::Rgb(255, 160, 170, 170));
    p::Shade(s, kR);
    return s;
}

Sprite Tiger() {  // orange with curved stripes and a white muzzle
    Sprite s;
    p::Ball(s, kR, Color::Rgb(255, 146, 36));
    // Pointed stripes from both sides, and three on the forehead.
    constexpr float kHalf = 0.04f;
    for (float y : {-0.2f, 0.0f, 0.2f}) {
        // The reach is greatest at the stripe's own height, 0.04 * 7 = 0.28, and falls to zero
        // 0.04 above and below it, which makes the point. Elsewhere -1 puts the edge beyond the
        // rim, where Band gives it no width. The stripes are only 0.08 high, so the bands below
        // take 80 samples, 0.0125 apart, to catch the tip.
        auto reach = [y](float yy) { return std::abs(yy - y) < kHalf ? (kHalf - std::abs(yy - y)) * 7 : -1.0f; };
        p::Band(s, kR, [](float) { return -1.0f; }, [reach](float yy) { return -0.5f + reach(yy); }, kInk, 80);
        p::Band(s, kR, [reach](float yy) { return 0.5f - reach(yy); }, [](float) { return 1.0f; }, kInk, 80);
    }
    for (float x : {-0.09f, 0.0f, 0.09f})
        p::Band(s, kR, [x](float y) { return y > 0.3f ? x - 0.02f : 1.0f; }, [x](float y) { return y > 0.3f ? x + 0.02f : -1.0f; },
                kInk, 60);
    p::Oval(s, {0, -0.16f}, {0.2f, 0.14f}, Color::Rgb(255, 242, 226));
    Eyes(s, 0.09f, 0.17f, 0.075f);
    p::Oval(s, {0, -0.1f}, {0.05f, 0.035f}, Color::Rgb(200, 70, 80), 12);
    p::Arc(s, {0, -0.12f}, 0.07f, 0.025f, -2.5f, -0.64f, kInk);
    p::Shade(s, kR);
    return s;
}

// A tilted ring round the planet, one half of it: the far half (behind the ball) or the near one.
void PlanetRing(Sprite& s, bool nearHalf, Color color) {
    constexpr int kSeg = 36;
    // Angles from 0 to pi give the upper half of the ellipse, which passes behind the ball; from
    // pi to 2 pi they give the lower half, which passes in front. The tilt is applied afterwards,
    // so it does not affect the split.
    const float from = nearHalf ? kPi : 0;
    auto at = [](float a, float rx, float ry) {
        float x = rx * std::cos(a), y = ry * std::sin(a);
        constexpr float kTilt = 0.3f;
        return Vec2{x * std::cos(kTilt) - y * std::sin(kTilt), x * std::sin(kTilt) + y * std::cos(kTilt)};
    };
    for (int i = 0; i < kSeg; ++i) {
        float a0 = from + kPi * static_cast<float>(i) / kSeg, a1 = from + kPi * static_cast<float>(i + 1) / kSeg;
        // The inner edge reaches 0.57 sideways, past the ball's 0.5, so a gap shows between planet
        // and ring.
        s.AddQuad(at(a0, 0.7f, 0.19f), at(a0, 0.57f, 0.12f), at(a1, 0.57f, 0.12f), at(a1, 0.7f, 0.19f), color);
    }
}

Sprite Planet() {  // a violet planet with a tilted ring
    Sprite s;
    // The far half goes under the ball and the near half over the finished shading, so the ring
    // seems to circle the planet and its front stays bright.
    PlanetRing(s, false, Color::Rgb(214, 170, 90, 235));
    p::Ball(s, kR, Color::Rgb(124, 92, 220));
    // The left edge jumps between the two rims: inside the height range the band spans the ball,
    // outside it both edges meet at the right rim and nothing shows.
    p::Band(s, kR, [](float y) { return y > 0.18f && y < 0.3f ? -1.0f : 1.0f; }, [](float) { return 1.0f; },
            Color::Rgb(150, 120, 236), 60);
    p::Band(s, kR, [](float y) { return y < -0.2f && y > -0.3f ? -1.0f : 1.0f; }, [](float) { return 1.0f; },
            Color::Rgb(100, 70, 196), 60);
    p::Oval(s, {0.18f, -0.05f}, {0.08f, 0.05f}, Color::Rgb(98, 66, 190), 14);
    p::Shade(s, kR);
    PlanetRing(s, true, Color::Rgb(255, 214, 120, 240));
    return s;
}

// One row of the catalogue. The function pointer keeps the table constexpr, as no sprite has to
// exist until the catalogue is first asked for.
struct Look {
    const char* name;
    int price;
    bool isFree;
    Sprite (*draw)();
    Color trail;
};

constexpr Look kLooks[] = {
    {"Classic", 0, true, Classic, Color{1, 1, 1, 0.55f}},
    {"Sunny", 0, true, Sunny, Color::Rgb(255, 214, 70, 150)},
    {"Beach", 60, false, BeachBall, Color::Rgb(90, 160, 240, 150)},
    {"Melon", 100, false, Melon, Color::Rgb(120, 210, 90, 150)},
    {"Ladybug", 150, false, Ladybug, Color::Rgb(240, 70, 70, 150)},
    {"Panda", 200, false, Panda, Color::Rgb(235, 235, 240, 150)},
    {"Tiger", 300, false, Tiger, Color::Rgb(255, 150, 40, 150)},
    {"Planet", 500, false, Planet, Color::Rgb(170, 140, 255, 150)},
};

}  // namespace

const std::vector<progression::CharacterTemplate>& CharacterCatalogue() {
    // The sprites are all in place before the catalogue below takes their addresses. This vector
    // must not grow or change afterwards, since a reallocation would leave every template with a
    // dangling picture.
    static const std::vector<Sprite> pictures = [] {
        std::vector<Sprite> v;
        for (const Look& look : kLooks) v.push_back(look.draw());
        return v;
    }();
    static const std::vector<progression::CharacterTemplate> catalogue = [] {
        std::vector<progression::CharacterTemplate> v;
        // Both loops walk the same table in the same order, so index i pairs a row with its own
        // picture.
        for (size_t i = 0; i < std::size(kLooks); ++i)
            v.push_back({kLooks[i].name, kLooks[i].price, kLooks[i].isFree, &pictures[i], kLooks[i].trail});
        return v;
    }();
    return catalogue;
}

void BuildCharacterManager() {
    // The first manager keeps the list for every scene after it.
    if (progression::CharacterManager::Instance()) return;
    auto* manager = Create("CharacterManager")->AddComponent<progression::CharacterManager>();
    manager->characters = CharacterCatalogue();
}

}  // namespace scenes
