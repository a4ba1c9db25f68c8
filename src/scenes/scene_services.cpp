#include "progression/achievement_unlocker.h"
#include "progression/coin_manager.h"
#include "progression/daily_reward_controller.h"
#include "progression/score_manager.h"
#include "progression/score_reporter.h"
#include "rating/rating_requester.h"
#include "scenes/character_looks.h"
#include "scenes/scene_object.h"
#include "scenes/scene_parts.h"
#include "services/game_services.h"
#include "services/service_host.h"
#include "ui/app_info.h"
#include "ui/screen_stack.h"
#include "ui/ui_manager.h"

namespace scenes {

namespace {

void BuildAppInfo() {
    auto* app = Create("AppInfo")->AddComponent<ui::AppInfo>();
    app->APP_NAME = "Endless Fairway";
    app->SUPPORT_EMAIL = "support@endless-fairway.example";
    app->BUNDLE_ID = "com.endlessfairway.game";
    app->APPSTORE_ID = "0000000000";
    app->FACEBOOK_ID = "endlessfairway";
    app->TWITTER_NAME = "endlessfairway";
    // The makers' pages of the two stores, where MORE GAMES leads.
    app->PLAYSTORE_HOMEPAGE = "https://play.google.com/store/apps/developer?id=Endless+Fairway";
    app->APPSTORE_HOMEPAGE = "https://apps.apple.com/developer/endless-fairway/id0000000000";
}

// The awards for holes sunk in one game, and how the phone's achievements screen names them.
void BuildAchievements() {
    auto* unlocker = Create("AchievementUnlocker")->AddComponent<progression::AchievementUnlocker>();
    unlocker->achievements = {{"first_hole", 1}, {"five_holes", 5}, {"ten_holes", 10}, {"twenty_five_holes", 25},
                              {"fifty_holes", 50}, {"hundred_holes", 100}};
    services::GameServices::SetAchievementCatalogue({
        {"first_hole", "First Hole", "Sink your first hole"},
        {"five_holes", "Warming Up", "Sink 5 holes in one game"},
        {"ten_holes", "On Course", "Sink 10 holes in one game"},
        {"twenty_five_holes", "Fairway Regular", "Sink 25 holes in one game"},
        {"fifty_holes", "Hill Master", "Sink 50 holes in one game"},
        {"hundred_holes", "Endless", "Sink 100 holes in one game"},
    });
}

}  // namespace

// The single instances; a reloaded scene brings copies that remove themselves.
void BuildServices() {
    Create("ScoreManager")->AddComponent<progression::ScoreManager>();
    // The wallet's object also holds the coins taken on the course once they have flown up.
    Create("CoinManager")->AddComponent<progression::CoinManager>();
    Create("DailyRewardController")->AddComponent<progression::DailyRewardController>();
    BuildCharacterManager();
    BuildAppInfo();
    // The phone's services come first, so their screens take the pointer before anything else.
    services::ServiceHost::Install();
    Create("ScoreReporter")->AddComponent<progression::ScoreReporter>();
    BuildAchievements();
    Create("RatingRequester")->AddComponent<rating::RatingRequester>();
    rating::RatingRequester::screenCovered = [] {
        const ui::UIManager* flow = ui::UIManager::Instance();
        return flow && flow->screens && flow->screens->Top() != nullptr;
    };
    // The local player signs in once, when the game first starts.
    if (!services::GameServices::IsInitialized()) services::GameServices::Initialize();
}

}  // namespace scenes
