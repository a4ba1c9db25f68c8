/*
 * Decides from what a replay claims, before it is played, whether it may go on a board, on which
 * one and with what rank key. Admit makes the checks common to all modes first, then those of the
 * replay's own mode, and returns at the first that fails with its reason. It keeps no state, and
 * the caller passes in today's date, so the same arguments give the same answer.
 */
#include "submission_rules.h"

#include <chrono>

namespace server {

namespace {

Admission Refuse(std::string why) { return {false, std::move(why), {}, 0}; }

// The courses an endless game (and the start screen a level is chosen from) can be played on:
// the game's own, or that of the world whose level the player chose last (its hills and look).
bool AnEndlessCourse(const progression::CourseShape& course) {
    if (course == progression::CourseShape{}) return true;
    // The shape is compared as a whole: one level's hills with another level's look are refused
    // unless some level has that pair.
    for (int level = 1; level <= progression::kLevelCount; ++level)
        if (course == progression::LevelCourse(level)) return true;
    return false;
}

}  // namespace

daily::Date DayBefore(const daily::Date& day) {
    using namespace std::chrono;
    // Counting in days carries over months and years: 2028-03-01 gives 2028-02-29, and 2027-01-01
    // gives 2026-12-31.
    const sys_days d = year_month_day{year{day.year}, month{static_cast<unsigned>(day.month)}, std::chrono::day{static_cast<unsigned>(day.day)}};
    const year_month_day before{d - days{1}};
    return {static_cast<int>(before.year()), static_cast<int>(static_cast<unsigned>(before.month())),
            static_cast<int>(static_cast<unsigned>(before.day()))};
}

std::int64_t RankKey(replay::ModeKind kind, std::uint32_t holes, std::uint32_t strokes) {
    // Holes fill the upper 32 bits, so strokes cannot outweigh a hole: 2 holes in 9 strokes give
    // -8589934592 + 9 = -8589934583, ahead of 1 hole in 3 strokes with -4294967293.
    if (kind == replay::ModeKind::Endless) return -(static_cast<std::int64_t>(holes) << 32) + strokes;
    return strokes;
}

Admission Admit(const replay::Replay& r, const daily::Date& today) {
    if (r.gameVersion != FAIRWAY_VERSION)
        return Refuse("the replay was recorded by version " + r.gameVersion + " of the game; this server plays version " FAIRWAY_VERSION);
    if (!r.framesComparable) return Refuse("the replay was not recorded on the game's own frames");
    if (r.result.strokes != r.shots.size()) return Refuse("the replay claims another number of strokes than it has shots");
    // The one added share is for the screens before the first shot: 10 shots allow 3600 * 11 =
    // 39600 frames.
    if (r.result.frames > kFramesPerShotBound * (r.shots.size() + 1))
        return Refuse("the replay claims more frames than its shots can take");
    // This limit of 216000 frames is the tighter one from 60 shots on, where the bound above is
    // 3600 * 61 = 219600.
    if (r.result.frames > kMaxPlayedFrames) return Refuse("the replay is longer than the longest game the server plays");
    if (r.end == replay::EndKind::Stopped) return Refuse("the replay's game was stopped before it ended");

    // Starts as accepted, so each case below has to refuse or name a board.
    Admission a{true, {}, {}, RankKey(r.mode.kind, r.result.holes, r.result.strokes)};
    switch (r.mode.kind) {
        case replay::ModeKind::Daily: {
            const std::optional<daily::Date> day = daily::DateOfNumber(r.mode.number);
            if (!day) return Refuse("the replay's day is not a day of the calendar");
            // On 2027-01-06 the courses of the 5th and 6th pass; a day still to come is refused
            // like an old one.
            if (!(*day == today || *day == DayBefore(today)))
                return Refuse("only today's and yesterday's course (UTC) count for the daily board; the replay is of " + day->Text());
            // The course is worked out again from the day, so the seed and shape in the replay are
            // only compared with it.
            const daily::DailyCourse course = daily::CourseFor(*day);
            if (r.seed != course.seed) return Refuse("the replay's seed is not the course of its day");
            if (r.course != progression::CourseShape{course.ruggedness, course.look})
                return Refuse("the replay's course is not its day's: other hills or another look");
            if (r.result.holes < static_cast<std::uint32_t>(daily::DailyCourse::kHoles))
                return Refuse("the replay does not finish the day's nine holes");
            // Strokes were checked to equal the shots, so this bounds the claimed strokes too.
            if (r.shots.size() > static_cast<std::size_t>(daily::DailyCourse::kHoles * daily::DailyCourse::kPickUpStrokes))
                return Refuse("the replay has more strokes than the day's course allows");
            a.board = "daily/" + day->Text();
            break;
        }
        case replay::ModeKind::Level:
            if (r.mode.number < 1 || r.mode.number > 10) return Refuse("the replay's level is not one of the game's");
            // A level counts only by its goal, whereas an endless game may have any end but
            // Stopped.
            if (r.end != replay::EndKind::Goal) return Refuse("the replay does not reach the level's goal");
            // The course is the start screen's the level was chosen from: any an endless game has.
            if (!AnEndlessCourse(r.course)) return Refuse("the replay's course is none the start screen has");
            a.board = "level/" + std::to_string(r.mode.number);
            break;
        case replay::ModeKind::Endless:
            if (!AnEndlessCourse(r.course)) return Refuse("the replay's course is none an endless game is played on");
            a.board = "endless";
            break;
        // An enum can hold a value that has no name; without this case it would be accepted with
        // an empty board.
        default:
            return Refuse("the replay's game is not one the boards know");
    }
    return a;
}

}  // namespace server
