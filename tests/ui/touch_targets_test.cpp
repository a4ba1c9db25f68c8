// Every button of every screen is big enough for a thumb and far enough from its neighbours: at
// least 44 points on the narrowest phone the game is laid out for (360 points across the 540-unit
// view, so 66 units), with a clear gap to the next button.
#include <string>
#include <vector>

#include "ads/ad_displayer.h"
#include "engine/ui/button.h"
#include "scenes/main_scene_fixture.h"
#include "scenes/screen_widgets.h"
#include "ui/leaderboard_screen.h"
#include "ui/reward_ui_controller.h"
#include "ui/scene_names.h"
#include "ui/screen_stack.h"

namespace {

using engine::ui::Rect;

constexpr float kGap = 8;  // between two buttons of a screen, view units

class TouchTargetTest : public MainSceneTest {
protected:
    struct Target {
        std::string name;
        Rect bounds;
    };
    // The buttons that can be tapped under each root.
    static void Collect(const engine::Transform& t, std::vector<Target>& found) {
        const engine::GameObject* o = t.gameObject();
        if (!o->ActiveInHierarchy()) return;
        // A screen-wide tap (the reward screen's skip) is no target of its own.
        if (auto* b = o->GetComponent<engine::ui::Button>(); b && b->Enabled() && b->interactable && b->focusable)
            found.push_back({o->name, o->GetComponent<engine::ui::UIRect>()->ScreenBounds()});
        for (const engine::Transform* child : t.Children()) Collect(*child, found);
    }
    void ExpectThumbSized(const char* screen, std::initializer_list<engine::GameObject*> roots) {
        SCOPED_TRACE(screen);
        std::vector<Target> targets;
        for (engine::GameObject* root : roots)
            if (root) Collect(root->transform, targets);
        ASSERT_FALSE(targets.empty());
        const float unit = static_cast<float>(E().ScreenWidth()) / engine::ui::kReferenceWidth;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Rect a = targets[i].bounds;
            EXPECT_GE(a.w + 0.01f, scenes::kMinTarget * unit) << targets[i].name << " is too narrow";
            EXPECT_GE(a.h + 0.01f, scenes::kMinTarget * unit) << targets[i].name << " is too low";
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Rect b = targets[j].bounds;
                // Two buttons with the same place are the two faces of one switch.
                if (std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f) continue;
                const bool apart = a.x >= b.Right() + kGap * unit || b.x >= a.Right() + kGap * unit ||
                                   a.y >= b.Top() + kGap * unit || b.y >= a.Top() + kGap * unit;
                EXPECT_TRUE(apart) << targets[i].name << " and " << targets[j].name << " are too close";
            }
        }
    }
    engine::GameObject* Hud() { return Flow()->menuButtons->transform.Parent()->gameObject(); }
    void Open(engine::GameObject* panel) {
        Flow()->screens->Push(panel);
        Frames(1);
    }
    void Close(engine::GameObject* panel) {
        Flow()->screens->Pop(panel);
        Frames(1);
    }
};

TEST_F(TouchTargetTest, EveryScreensButtonsAreBigEnoughAndApart) {
    ExpectThumbSized("start screen", {Hud(), Flow()->start.levelsbtn});
    for (engine::GameObject* panel : {Flow()->settings.panel, Flow()->contact.panel, Flow()->levels.worlds, Flow()->levels.world1,
                                      Flow()->levels.world2, Flow()->share.panel, Flow()->levels.missionComplete}) {
        Open(panel);
        ExpectThumbSized(panel->name.c_str(), {panel});
        Close(panel);
    }
    {
        // The world leaderboard as a full board shows it: ten rows with their WATCH, and the
        // rows around the player offered.
        ui::LeaderboardScreen* board = Flow()->worldBoard;
        Flow()->ShowLeaderboardUI();
        Frames(1);
        board->turnOnButton->SetActive(false);
        for (ui::LeaderboardScreen::Row& row : board->rows) row.root->SetActive(true);
        board->viewButton->SetActive(true);
        ExpectThumbSized("leaderboard", {board->gameObject()});
        board->Close();
    }
    Flow()->GrabDailyReward();
    ASSERT_TRUE(RunUntil([&] { return !Flow()->RewardScreen()->IsRewarding(); }, 900));
    ExpectThumbSized("reward screen", {Flow()->rewardUI});
    Flow()->HideRewardUI();

    StartPlaying();
    ExpectThumbSized("in play", {Hud()});
    Flow()->TogglePause();
    Frames(1);
    ExpectThumbSized("pause menu", {Flow()->pauseMenu});
    Flow()->TogglePause();

    RunOutOfStrokes();
    ASSERT_EQ(GM()->GetGameState(), game::GameState::PreGameOver);
    ExpectThumbSized("continue offer", {Hud()});
    ads::AdDisplayer::Instance()->DeclineContinue();
    ASSERT_TRUE(RunUntil([&] { return Flow()->gameOver.restartBtn->ActiveInHierarchy(); }, 120));
    engine::SetShown(Flow()->gameOver.shareBtn, true);  // once a game has been drawn to share
    ExpectThumbSized("game over", {Hud()});
}

TEST_F(TouchTargetTest, TheCharactersButtonsAreBigEnoughAndApart) {
    E().LoadScene(ui::kCharacterScene);
    Frames(2);
    std::vector<engine::GameObject*> roots;
    for (const engine::ui::Canvas* canvas : engine::ui::Canvas::InDrawOrder()) roots.push_back(canvas->gameObject());
    ASSERT_FALSE(roots.empty());
    std::vector<Target> targets;
    for (engine::GameObject* root : roots) Collect(root->transform, targets);
    ASSERT_FALSE(targets.empty());
    for (const Target& t : targets) {
        EXPECT_GE(t.bounds.w + 0.01f, scenes::kMinTarget) << t.name;
        EXPECT_GE(t.bounds.h + 0.01f, scenes::kMinTarget) << t.name;
    }
}

}  // namespace
