#include "scenes/scene_assets.h"

#include <cmath>

#include "environment/background_scroller_controller.h"
#include "environment/course_pictures.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Sprite;
using engine::Vec2;

// How far the outline and then the halo reach beyond a shape, in world units.
constexpr float kOutlineWidth = 0.04f;
constexpr float kHaloWidth = 0.08f;

// The triangle grown by `by` on every side: scaled about its incentre.
void AddGrownTriangle(Sprite& sprite, Vec2 a, Vec2 b, Vec2 c, float by, Color color) {
    const float ea = engine::Distance(b, c), eb = engine::Distance(c, a), ec = engine::Distance(a, b);
    const float perimeter = ea + eb + ec;
    const Vec2 incentre = (a * ea + b * eb + c * ec) * (1.0f / perimeter);
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    const float inradius = 2 * area / perimeter;
    const float scale = (inradius + by) / inradius;
    auto grow = [&](Vec2 p) { return incentre + (p - incentre) * scale; };
    sprite.AddTriangle(grow(a), grow(b), grow(c), color);
}

void AddGrownRect(Sprite& sprite, Vec2 min, Vec2 max, float by, Color color) {
    sprite.AddRect({min.x - by, min.y - by}, {max.x + by, max.y + by}, color);
}

// A triangle with its halo and outline behind it (the fill left out when `fill` is null).
void AddEdgedTriangle(Sprite& sprite, Vec2 a, Vec2 b, Vec2 c, const Color* fill) {
    AddGrownTriangle(sprite, a, b, c, kHaloWidth, palette::kHalo);
    AddGrownTriangle(sprite, a, b, c, kOutlineWidth, palette::kOutline);
    if (fill) sprite.AddTriangle(a, b, c, *fill);
}

void AddEdgedRect(Sprite& sprite, Vec2 min, Vec2 max, const Color* fill) {
    AddGrownRect(sprite, min, max, kHaloWidth, palette::kHalo);
    AddGrownRect(sprite, min, max, kOutlineWidth, palette::kOutline);
    if (fill) sprite.AddRect(min, max, *fill);
}

// The arrow points where the ball will fly: away from the drag. Its parts are white, tinted
// with the force; their edges are drawn apart so the tint leaves them as they are.
constexpr Vec2 kHeadBase1{0.05f, 0.32f}, kHeadBase2{0.05f, -0.32f}, kHeadTip{-0.55f, 0};
constexpr Vec2 kTipBarMin{-0.69f, -0.36f}, kTipBarMax{-0.59f, 0.36f};
constexpr float kShaftHalfWidth = 0.09f;
constexpr int kDashes = 5;

void DrawArrow(SceneAssets& a) {
    const Color white{};
    // The shaft spans x from -1 to 0 and is stretched with the drag; its edges only widen it,
    // so the stretch leaves their width alone.
    a.arrowBody.AddRect({-1, -kShaftHalfWidth}, {0, kShaftHalfWidth}, white);
    a.arrowBodyEdge.AddRect({-1, -kShaftHalfWidth - kHaloWidth}, {0, kShaftHalfWidth + kHaloWidth}, palette::kHalo);
    a.arrowBodyEdge.AddRect({-1, -kShaftHalfWidth - kOutlineWidth}, {0, kShaftHalfWidth + kOutlineWidth},
                            palette::kOutline);
    a.arrowHead.AddTriangle(kHeadBase1, kHeadBase2, kHeadTip, white);
    AddEdgedTriangle(a.arrowHeadEdge, kHeadBase1, kHeadBase2, kHeadTip, nullptr);

    // Refused: the shaft broken into dashes, and a bar across the tip, like a stop sign's.
    for (int i = 0; i < kDashes; ++i) {
        const float step = 1.0f / kDashes;
        const float x0 = -1 + i * step, x1 = x0 + step * 0.6f;
        a.refusedArrowBody.AddRect({x0, -kShaftHalfWidth}, {x1, kShaftHalfWidth}, white);
        a.refusedArrowBodyEdge.AddRect({x0, -kShaftHalfWidth - kHaloWidth}, {x1, kShaftHalfWidth + kHaloWidth},
                                       palette::kHalo);
        a.refusedArrowBodyEdge.AddRect({x0, -kShaftHalfWidth - kOutlineWidth},
                                       {x1, kShaftHalfWidth + kOutlineWidth}, palette::kOutline);
    }
    a.refusedArrowHead.AddTriangle(kHeadBase1, kHeadBase2, kHeadTip, white);
    a.refusedArrowHead.AddRect(kTipBarMin, kTipBarMax, white);
    AddEdgedTriangle(a.refusedArrowHeadEdge, kHeadBase1, kHeadBase2, kHeadTip, nullptr);
    AddEdgedRect(a.refusedArrowHeadEdge, kTipBarMin, kTipBarMax, nullptr);
}

}  // namespace

SceneAssets::SceneAssets() {
    ball.AddDisc({0, 0}, kBallRadius, palette::kBall, palette::kBallShade);
    ball.AddDisc({0.12f, 0.05f}, 0.05f, palette::kBallShade, palette::kBallShade, 10);  // a dimple to see it roll
    ballEdge.AddDisc({0, 0}, kBallRadius + kHaloWidth, palette::kHalo, palette::kHalo);
    ballEdge.AddDisc({0, 0}, kBallRadius + kOutlineWidth, palette::kOutline, palette::kOutline);
    DrawArrow(*this);
    AddEdgedRect(flag, {-0.04f, 0}, {0.04f, 4.2f}, nullptr);
    AddEdgedTriangle(flag, {0.04f, 4.2f}, {0.04f, 3.2f}, {1.3f, 3.7f}, nullptr);
    flag.AddRect({-0.04f, 0}, {0.04f, 4.2f}, palette::kFlagPole);
    flag.AddTriangle({0.04f, 4.2f}, {0.04f, 3.2f}, {1.3f, 3.7f}, palette::kFlag);
    flag.AddRect({-0.5f, -0.05f}, {0.5f, 0.05f}, palette::kCup);

    namespace d = palette::desert;
    namespace s = palette::snow;
    constexpr float kTile = environment::BackGroundScrollerController::Range;
    environment::DrawDunes(dunes, kTile, {d::kFarDune, d::kFarDuneShade, d::kNearDune, d::kNearDuneShade, d::kCactus});
    environment::DrawSnowyRidges(snowyRidges, kTile,
                                 {s::kRock, s::kRockShade, s::kSnowCap, s::kNearRidge, s::kNearRidgeShade, s::kPine});
    environment::DrawBand(tileBand, kTile, 80);
    coin.AddDisc({0, 0}, kCoinRadius + kHaloWidth, palette::kHalo, palette::kHalo, 24);
    coin.AddDisc({0, 0}, kCoinRadius + kOutlineWidth, palette::kOutline, palette::kOutline, 24);
    environment::DrawCoin(coin, kCoinRadius, palette::kCoinFace, palette::kCoinRim, palette::kCoinShine);
    // A head pointing left over the unit square of its widget.
    windHead.AddTriangle({-0.5f, 0}, {0.5f, 0.5f}, {0.5f, -0.5f}, engine::Color{});
}

SceneAssets& Assets() {
    static SceneAssets assets;
    return assets;
}

}  // namespace scenes
