#pragma once
#include <cstdint>
#include <optional>

#include "autoplay/shot_chooser.h"
#include "engine/math/math.h"
#include "game/game_state.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace autoplay {

struct AutopilotConfig {
    uint64_t seed = 1;
    float skill = 1;             // 0 random shots .. 1 the best shot found
    int holes = 0;               // end the run after this many holes sunk; 0: play on
    bool stopAtGameOver = false; // end the run when a game is over instead of starting the next
    bool tapContinue = false;    // take the continue offer when the game shows one
    int level = 0;               // choose this level in the worlds panel and play it to its goal; 0: none
    float aimPause = 0.5f;       // game seconds between the ball coming to rest and the press
    int dragFrames = 10;         // frames over which the drag is drawn out
    int maxSimulations = 160;    // trial shots per stroke
    bool takeShots = true;       // false: it works the screens only, and the shots come from elsewhere (a replay)
};

struct AutopilotStats {
    int holesSunk = 0;
    int strokes = 0;          // shots the game took (and charged)
    int refusedShots = 0;     // releases the game turned down
    int games = 0;            // games started
    // Why the run ended, once Finished().
    // Goal: the chosen level's goal was reached; Locked: the chosen level is not open yet.
    enum class End { Running, Holes, GameOver, Stalled, Goal, Locked } end = End::Running;
};

// Plays the game through the pointer as a person would: it presses, drags and releases at
// screen pixels, fed into the engine's input before each frame. It starts games, waits for the
// ball to come to rest, pauses, picks the shot with the shot chooser and draws the drag out over
// several frames, and starts a new game when one is over (or ends the run).
class Autopilot {
public:
    explicit Autopilot(const AutopilotConfig& config);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;  // the course's events know it by its address
    Autopilot& operator=(const Autopilot&) = delete;

    // Call before every frame: looks at what the last frame did and feeds the pointer for the next.
    void BeforeFrame(engine::Engine& engine);
    bool Finished() const { return finished_; }
    const AutopilotStats& Stats() const { return stats_; }
    const ShotChoice& LastChoice() const { return lastChoice_; }
    const AutopilotConfig& Config() const { return config_; }

private:
    enum class Step { Waiting, Aiming, Dragging, Released, Tapping };

    void Observe(engine::Engine& engine);
    void Play(engine::Engine& engine);
    void Tap(engine::Engine& engine, engine::Vec2 pixel);
    // A tap on a button of the screens, at the middle of its rectangle.
    void TapButton(engine::Engine& engine, const engine::GameObject* button);
    void TapStartScreen(engine::Engine& engine);
    void TapRestart(engine::Engine& engine);
    void TapHome(engine::Engine& engine);
    // One step through the LEVELS button, the world's card and the level's button.
    void ChooseLevel(engine::Engine& engine);
    void TapContinueButton(engine::Engine& engine);
    void BeginShot(engine::Engine& engine);
    void DragFrame(engine::Engine& engine);

    AutopilotConfig config_;
    ShotChooser chooser_;
    AutopilotStats stats_;
    ShotChoice lastChoice_;
    bool finished_ = false;

    Step step_ = Step::Waiting;
    int stepFrames_ = 0;
    double stepSince_ = 0;         // game time the current step began
    double lastProgress_ = 0;      // game time of the last shot, hole or change of state
    engine::Vec2 press_{}, release_{};
    engine::Vec2 tapPixel_{};
    int hitcountBefore_ = 0;
    size_t shotsSeen_ = 0;         // of the round, for shots struck from elsewhere
    // Where the last shot was played from, and the game time of the progress before it: a shot
    // that ends back there made none, and the next one is varied.
    std::optional<engine::Vec2> lastShotFrom_;
    double progressBeforeShot_ = 0;
    int repeats_ = 0;              // shots in a row that ended where they started
    int rollBacks_ = 0;            // of those, the ones that rolled back (not out and put back on the tee)
    bool shotWentOut_ = false;     // the last shot left the view and was put back on the tee
    bool lastShotTaken_ = false;   // the game charged the last shot released
    std::optional<double> shootableSince_;  // game time the game first let the ball be shot since the last shot

    // What the previous frame left behind.
    double stepPhase_ = 0;         // physics time the engine carries into the next frame
    int lastScore_ = 0;
    std::optional<double> goalSince_;    // game time the mission-complete panel came up
    std::optional<double> promptSince_;  // game time the store's rating prompt came up
    std::optional<game::GameState> lastState_;
};

}  // namespace autoplay
