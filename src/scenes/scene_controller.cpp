#include "game/game_manager.h"
#include "game/layers.h"
#include "scenes/main_screens.h"
#include "scenes/palette.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

game::GameManager* BuildGameController(const ScreenParts& screens) {
    auto* gm = Create("GameManager")->AddComponent<game::GameManager>();
    gm->pauseBtn = screens.pauseBtn;
    gm->pauseMenu = screens.pauseMenu;
    gm->worlds = screens.worlds;
    gm->world1 = screens.world1;
    gm->world2 = screens.world2;
    return gm;
}

// Tuning for this course.
void TuneGameController(game::GameManager& gm, const SceneAssets& assets, const ControllerLinks& links) {
    // Sixty frames a second. The physics keeps its fixed step of 0.02 s; the ball is drawn
    // between its steps, so it still moves evenly on screen.
    gm.targetFrameRate = 60;
    // The first tee stays shorter than a grid step of this view, so the surface never folds back.
    gm.startPointSize = 3;
    gm.rules.minWind = 1.0f;
    gm.rules.maxWind = 4.0f;
    gm.spriteMaterial = &assets.groundMaterial;
    gm.holeCheckPoint = links.course.holeCheckPoint;
    gm.checkPointBelow = 0;
    gm.canShootColor = palette::kArrowReady;
    gm.hotShotColor = palette::kArrowHot;
    gm.cannotShootColor = palette::kArrowBlocked;
    gm.dragArrow = links.arrows.dragArrow;
    gm.targetArrow = links.arrows.targetArrow;
    gm.inviArrow = links.arrows.inviArrow;
    gm.targetInArrow = links.arrows.targetInArrow;
    gm.checkGround = links.ball.checkGround;
    gm.groundLayer = game::kGroundLayer.Mask();
    gm.playerController = links.ball.controller;
    gm.fallingEffect = links.fallingEffect;
}

}  // namespace scenes
