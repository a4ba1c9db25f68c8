#include "scenes/scene_assets.h"

#include "environment/background_scroller_controller.h"
#include "environment/course_pictures.h"

namespace scenes {

SceneAssets::SceneAssets() {
    ball.AddDisc({0, 0}, kBallRadius, palette::kBall, palette::kBallShade);
    ball.AddDisc({0.12f, 0.05f}, 0.05f, palette::kBallShade, palette::kBallShade, 10);  // a dimple to see it roll
    // The arrow points where the ball will fly: away from the drag.
    arrowBody.AddRect({-1, -0.09f}, {0, 0.09f}, engine::Color{});
    arrowHead.AddTriangle({0.05f, 0.32f}, {0.05f, -0.32f}, {-0.55f, 0}, engine::Color{});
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
    environment::DrawCoin(coin, kCoinRadius, palette::kCoinFace, palette::kCoinRim, palette::kCoinShine);
    // A head pointing left over the unit square of its widget.
    windHead.AddTriangle({-0.5f, 0}, {0.5f, 0.5f}, {0.5f, -0.5f}, engine::Color{});
}

SceneAssets& Assets() {
    static SceneAssets assets;
    return assets;
}

}  // namespace scenes
