#include "ghost/race.h"

#include "daily/daily_course.h"
#include "engine/system/engine.h"
#include "game/game_manager.h"
#include "game/round.h"
#include "progression/level_table.h"
#include "progression/my_level_manager.h"
#include "replay/watch.h"

namespace ghost {

bool StartRace(const replay::Replay& rival) {
    std::optional<daily::DailyCourse> day;
    if (rival.mode.kind == replay::ModeKind::Daily) {
        const std::optional<daily::Date> date = daily::DateOfNumber(rival.mode.number);
        if (!date) return false;
        day = daily::CourseFor(*date);
    }
    const bool level = rival.mode.kind == replay::ModeKind::Level;
    // A level the player has not opened yet is not opened by a race either.
    if (level && (rival.mode.number < 1 || rival.mode.number > static_cast<std::uint32_t>(progression::kLevelCount) ||
                  static_cast<int>(rival.mode.number) > progression::MyLevelManager::UnlockedLevels() + 1))
        return false;
    // A watch in progress ends first, as its BACK ends it: nothing of it is kept.
    if (replay::Watch::Active()) replay::Watch::Leave();
    Race::rival_ = rival;
    game::Round::watching = false;
    game::Round::nextSeed = rival.seed;
    daily::ChosenCourse() = day;
    if (level) progression::MyLevelManager::PlayNext(static_cast<int>(rival.mode.number));
    // The rival's first scene's hills and look: an endless game played after a level was chosen
    // is raced on that world's course.
    progression::MyLevelManager::nextCourse = rival.course;
    game::GameManager::isRestart = true;  // straight into play, past the start screen
    engine::Engine::Get().ReloadScene();
    return true;
}

}  // namespace ghost
