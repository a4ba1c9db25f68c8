/*
 * Moves a game object's transform and UIRect by playing named clips made of tweens. A trigger
 * resolves to a state name and goes through Play, which counts the request, rewinds the clip and
 * writes its first frame. Update then advances one shared clip time and writes each later frame
 * through Apply, until a clip that does not loop reaches its length. Counts and last names are
 * kept apart from playback, so they also record requests that moved nothing.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {
namespace {

// LastPlayedState and LastTrigger return references, so their "nothing yet" answer needs a string
// that outlives the call.
const std::string kNone;

// Maps progress 0..1 to a blend factor that may leave that range or not end at 1: OutBack gives
// about 1.09 at t = 0.5 before settling on 1, and PingPong peaks at 0.5 and returns to about 0.
float Eased(Tween::Ease ease, float t) {
    switch (ease) {
        case Tween::Ease::Linear: return t;
        case Tween::Ease::InQuad: return t * t;
        case Tween::Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Tween::Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * 0.5f;
        case Tween::Ease::OutBack: {
            constexpr float kOvershoot = 1.70158f;
            float u = t - 1;
            return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
        }
        case Tween::Ease::PingPong: return std::sin(3.14159265f * t);
    }
    return t;
}

}  // namespace

float Tween::ValueAt(float clipTime) const {
    // With delay 0.5 and duration 2, clip time 1 gives t = 0.25. A zero duration counts as
    // finished, which avoids dividing by zero.
    float t = duration > 0 ? std::clamp((clipTime - delay) / duration, 0.0f, 1.0f) : 1.0f;
    return from + (to - from) * Eased(ease, t);
}

float AnimationClip::Length() const {
    float length = 0;
    for (const Tween& t : tweens) length = std::max(length, t.delay + t.duration);
    return length;
}

AnimationClip AnimationClip::Pop(float peak, float duration) {
    // Pop(1.2, 0.3) grows from scale 1 to 1.2 at 0.15 s and is back at about 1 by 0.3 s.
    return {{{Tween::Property::Scale, 1, peak, duration, 0, Tween::Ease::PingPong}}, false};
}

AnimationClip AnimationClip::Fade(float from, float to, float duration) {
    return {{{Tween::Property::Alpha, from, to, duration, 0, Tween::Ease::Linear}}, false};
}

AnimationClip AnimationClip::Slide(Vec2 from, Vec2 to, float duration) {
    return {{{Tween::Property::OffsetX, from.x, to.x, duration, 0, Tween::Ease::OutQuad},
             {Tween::Property::OffsetY, from.y, to.y, duration, 0, Tween::Ease::OutQuad}},
            false};
}

AnimationClip AnimationClip::Rotate(float fromDegrees, float toDegrees, float duration) {
    return {{{Tween::Property::Rotation, fromDegrees, toDegrees, duration, 0, Tween::Ease::OutQuad}}, false};
}

void Animator::AddState(std::string name, AnimationClip clip) {
    if (int i = FindState(name); i >= 0) {
        // Replaced in place: the play count survives, and so do the indices held in current_ and
        // lastState_.
        states_[static_cast<size_t>(i)].clip = std::move(clip);
        return;
    }
    states_.push_back({std::move(name), std::move(clip), 0});
}

void Animator::AddTrigger(std::string trigger, std::string state) {
    if (int i = FindTrigger(trigger); i >= 0) {
        triggers_[static_cast<size_t>(i)].state = std::move(state);
        return;
    }
    triggers_.push_back({std::move(trigger), std::move(state), 0});
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view name) {
    int i = FindState(name);
    if (i < 0) {
        // Kept, so the request still counts; the object just does not move.
        Runtime::Get().LogWarning("Animator on " + gameObject()->name + ": no state named " + std::string(name));
        states_.push_back({std::string(name), {}, 0});
        i = static_cast<int>(states_.size()) - 1;
    }
    // Taken only after the push_back above, which may reallocate states_ and would leave an
    // earlier reference dangling.
    State& state = states_[static_cast<size_t>(i)];
    ++state.plays;
    lastState_ = i;
    // A repeat request during playback is counted but does not rewind the clip; once the clip has
    // ended, it starts again from 0.
    if (i == current_ && running_) return;
    current_ = i;
    time_ = 0;
    running_ = state.clip.Length() > 0;
    // Shows the starting pose at once instead of waiting for Update; a zero-length clip gets just
    // this one write.
    Apply(state.clip, 0);
}

void Animator::SetTrigger(std::string_view name) {
    int i = FindTrigger(name);
    if (i < 0) {
        // An unknown trigger is registered as pointing to a state of its own name, so it is
        // counted and plays that state if one exists.
        triggers_.push_back({std::string(name), std::string(name), 0});
        i = static_cast<int>(triggers_.size()) - 1;
    }
    Trigger& trigger = triggers_[static_cast<size_t>(i)];
    ++trigger.fired;
    lastTrigger_ = i;
    Play(trigger.state);
}

const std::string& Animator::LastPlayedState() const {
    return lastState_ >= 0 ? states_[static_cast<size_t>(lastState_)].name : kNone;
}

const std::string& Animator::LastTrigger() const {
    return lastTrigger_ >= 0 ? triggers_[static_cast<size_t>(lastTrigger_)].name : kNone;
}

int Animator::PlayCount(std::string_view state) const {
    int i = FindState(state);
    return i >= 0 ? states_[static_cast<size_t>(i)].plays : 0;
}

int Animator::TriggerCount(std::string_view trigger) const {
    int i = FindTrigger(trigger);
    return i >= 0 ? triggers_[static_cast<size_t>(i)].fired : 0;
}

void Animator::Update() {
    if (!running_ || current_ < 0) return;
    const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
    const float length = clip.Length();
    time_ += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (clip.loop) {
        // Keeps the remainder so the loop does not drift: with length 1, time 1.05 continues at
        // 0.05.
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        // Clamped so that the last write lands on the clip's end however long the frame was.
        time_ = length;
        running_ = false;
    }
    Apply(clip, time_);
}

void Animator::OnDisable() {
    // Hidden mid-clip: settle on the last frame rather than freeze half-way (a score stuck
    // at 1.2 times its size when the screen comes back).
    if (!running_ || current_ < 0) return;
    const AnimationClip& clip = states_[static_cast<size_t>(current_)].clip;
    // A looping clip has no last frame to settle on; it keeps its time and running flag, and later
    // updates carry on from there.
    if (clip.loop) return;
    time_ = clip.Length();
    running_ = false;
    Apply(clip, time_);
}

void Animator::Apply(const AnimationClip& clip, float clipTime) {
    Transform& t = transform();
    UIRect* rect = gameObject()->GetComponent<UIRect>();
    for (const Tween& tween : clip.tweens) {
        // A tween still in its delay leaves its property alone, so two tweens can share one in
        // sequence; when both are active, the later in the list wins.
        if (clipTime < tween.delay) continue;
        const float v = tween.ValueAt(clipTime);
        switch (tween.property) {
            case Tween::Property::Scale: t.localScale.x = t.localScale.y = v; break;
            case Tween::Property::ScaleX: t.localScale.x = v; break;
            case Tween::Property::ScaleY: t.localScale.y = v; break;
            case Tween::Property::Rotation: t.localRotation = v; break;
            case Tween::Property::Alpha: if (rect) rect->alpha = v; break;
            case Tween::Property::OffsetX: if (rect) rect->offset.x = v; break;
            case Tween::Property::OffsetY: if (rect) rect->offset.y = v; break;
        }
    }
}

}  // namespace engine::ui
