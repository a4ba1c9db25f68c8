#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/shot.h"
#include "replay/replay_file.h"

namespace engine {
class SpriteRenderer;
}

namespace ghost {

class GhostWorld;

// The ghost: in the day's course and in a level, a see-through ball plays the best game's shots
// of the hole being played (in a race, the rival's): when a hole begins it stands on the tee and
// strikes each of that game's shots on that hole as many physics steps after the hole's start as
// they were then. It lives in a world of its own, so it never meets the player's ball or changes
// the player's game. It fades once it sinks the hole or its shots are spent and it rests.
class GhostBall : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRestSeconds = 1.0f;  // at rest after its last shot this long: done
    static constexpr float kShownAlpha = 1.0f;

    enum class Phase { None, Waiting, Playing, Fading };
    Phase CurrentPhase() const { return phase_; }
    // Shown on screen (playing or fading), where, and how strongly (0 to 1).
    bool Shown() const { return phase_ == Phase::Playing || phase_ == Phase::Fading; }
    engine::Vec2 Position() const;
    float Alpha() const { return alpha_; }
    // Shots struck on the hole being played, of those it has for it.
    std::size_t ShotsStruck() const { return nextShot_; }
    std::size_t ShotsOfThisHole() const { return shots_.size(); }
    bool HasRival() const { return rival_.has_value(); }
    bool Racing() const { return racing_; }

    GhostBall();
    ~GhostBall() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void NewGame();
    void BeginHole(std::size_t hole, std::uint64_t startStep);
    bool TryBuildWorld();
    void Play();
    void StartFading();
    void Draw();

    std::optional<replay::Replay> rival_;  // the game the ghost plays; none: no ghost
    bool racing_ = false;                  // the rival was raced: shown whatever the switch says
    std::uint64_t gameFirstStep_ = 0;
    bool gameSeen_ = false;
    bool toldTheLog_ = false;
    std::size_t hole_ = 0;
    std::uint64_t holeStartStep_ = 0;  // the physics step the hole began on
    std::vector<game::Shot> shots_;     // the hole's, steps counted from its start
    std::size_t nextShot_ = 0;
    std::unique_ptr<GhostWorld> world_;
    engine::Vec2 shifted_{};  // how far the world has moved back since the ghost's world was taken
    Phase phase_ = Phase::None;
    float alpha_ = 0;
    float restSeconds_ = 0;
    float outSeconds_ = -1;  // how long it has been out of the view; -1 while in it
    engine::SpriteRenderer* picture_ = nullptr;
};

}  // namespace ghost
