#include "ghost/race.h"

#include "daily/daily_course.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/level_table.h"
#include "progression/my_level_manager.h"

namespace ghost {

bool StartRace(const replay::Replay& rival) {
    std::optional<daily::DailyCourse> day;
    if (rival.mode.kind == replay::ModeKind::Daily) {
        const std::optional<daily::Date> date = daily::DateOfNumber(rival.mode.number);
        if (!date) return false;
        day = daily::CourseFor(*date);
    }
    const int level = static_cast<int>(rival.mode.number);
    if (rival.mode.kind == replay::ModeKind::Level && (rival.mode.number > progression::kLevelCount || level < 1)) return false;
    if (rival.mode.kind == replay::ModeKind::Level) progression::MyLevelManager::PlayNext(level);
    Race::rival_ = rival;
    game::Round::watching = false;
    game::Round::nextSeed = rival.seed;
    daily::ChosenCourse() = day;
    game::GameManager::isRestart = true;  // straight into play, past the start screen
    engine::Engine::Get().ReloadScene();
    return true;
}

}  // namespace ghost
