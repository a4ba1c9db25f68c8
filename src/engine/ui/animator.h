#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine::ui {

// One animated value of a widget over a stretch of a clip.
struct Tween {
    enum class Property { Scale, ScaleX, ScaleY, Rotation, Alpha, OffsetX, OffsetY };
    enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, PingPong };  // PingPong: to `to` and back

    Property property = Property::Scale;
    float from = 0, to = 1;
    float duration = 0.25f;
    float delay = 0;  // from the clip's start; the value is left alone until then
    Ease ease = Ease::OutQuad;

    float ValueAt(float clipTime) const;
};

// A short animation: tweens that run together, in list order (a later tween of the same
// property wins once it has started).
struct AnimationClip {
    std::vector<Tween> tweens;
    bool loop = false;

    float Length() const;

    static AnimationClip Pop(float peak = 1.25f, float duration = 0.3f);  // scale up and back to 1
    static AnimationClip Fade(float from, float to, float duration = 0.25f);
    static AnimationClip Slide(Vec2 from, Vec2 to, float duration = 0.3f);  // offset, reference pixels
    static AnimationClip Rotate(float fromDegrees, float toDegrees, float duration = 0.3f);
};

// Plays named clips on its object: scale and rotation through the transform, opacity and
// offset through the object's UIRect. Triggers name the state they start. Game time drives
// it unless `unscaledTime` is set, so a paused game holds its animations.
class Animator : public Component {
public:
    bool unscaledTime = false;

    void AddState(std::string name, AnimationClip clip);
    void AddTrigger(std::string trigger, std::string state);

    // Starts the state from its beginning, unless it is the one already running: a state asked
    // for every frame runs on. A finished state starts again.
    void Play(std::string_view state);
    // Plays the state the trigger names, or the state of the trigger's own name.
    void SetTrigger(std::string_view trigger);

    const std::string& LastPlayedState() const;  // "" before the first Play
    const std::string& LastTrigger() const;      // "" before the first SetTrigger
    int PlayCount(std::string_view state) const;      // Play requests, the run-on ones included
    int TriggerCount(std::string_view trigger) const;
    bool IsPlaying() const { return running_; }
    float StateTime() const { return time_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        int plays = 0;
    };
    struct Trigger {
        std::string name;
        std::string state;
        int fired = 0;
    };
    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    void Apply(const AnimationClip& clip, float clipTime);

    std::vector<State> states_;
    std::vector<Trigger> triggers_;
    int current_ = -1;
    int lastState_ = -1;
    int lastTrigger_ = -1;
    float time_ = 0;
    bool running_ = false;
};

}  // namespace engine::ui
