#include "daily/daily_course.h"
#include "game/game_manager.h"
#include "game/layers.h"
#include "game/player_controller.h"
#include "progression/my_level_manager.h"
#include "scenes/main_screens.h"
#include "scenes/palette.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"

namespace scenes {

game::GameManager* BuildGameController() {
    auto* gm = Create("GameManager")->AddComponent<game::GameManager>();
    return gm;
}

namespace {

// How the ball plays on this course: the defaults, on this course's ground, in its colours.
game::BallDef BallTuning() {
    game::BallDef def;
    def.groundLayer = game::kGroundLayer.Mask();
    def.canShootColor = palette::kArrowReady;
    def.hotShotColor = palette::kArrowHot;
    def.cannotShootColor = palette::kArrowBlocked;
    return def;
}

}  // namespace

// Tuning for this course.
void TuneGameController(game::GameManager& gm, const ControllerLinks& links) {
    // Sixty frames a second. The physics keeps its fixed step of 0.02 s; the ball is drawn
    // between its steps, so it still moves evenly on screen.
    gm.targetFrameRate = 60;
    // The first tee stays shorter than a grid step of this view, so the surface never folds back.
    gm.course.startPointSize = 3;
    gm.rules.minWind = 1.0f;
    gm.rules.maxWind = 4.0f;
    progression::MyLevelManager::lookOverride.reset();
    if (const std::optional<daily::DailyCourse>& day = daily::ChosenCourse()) {
        // Nine holes counted in strokes: no budget to run out of (a hole takes ten at most), none earned.
        gm.rules.startStrokes = daily::DailyCourse::kHoles * daily::DailyCourse::kPickUpStrokes;
        gm.rules.strokesPerSunkHole = 0;
        gm.rules.pickUpAfter = daily::DailyCourse::kPickUpStrokes;
        gm.rules.holesToPlay = daily::DailyCourse::kHoles;
        gm.rules.countsForBest = false;
        gm.rules.minWind = day->minWind;
        gm.rules.maxWind = day->maxWind;
        gm.course.levelComplicated = day->ruggedness;
        progression::MyLevelManager::lookOverride = day->look;
    }
    gm.holeCheckPoint = links.course.holeCheckPoint;
    gm.course.checkPointBelow = 0;
    gm.playerController = links.ball.controller;
    if (game::PlayerController* ball = links.ball.controller) {
        ball->def = BallTuning();
        ball->arrow = links.arrows.dragArrow;
        ball->checkGround = links.ball.checkGround;
    }
    gm.fallingEffect = links.fallingEffect;
    if (game::Round::watching) gm.rules.countsForBest = false;
}

}  // namespace scenes
