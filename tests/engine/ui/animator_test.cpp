/*
 * Plays clips on one widget and checks the scale, rotation, offset and alpha they leave on it,
 * along with the Animator's record of plays and triggers. Simulated time moves only when a test
 * runs frames or seconds, so each check falls at a known point in a clip. Play and SetTrigger take
 * effect at once, before the next frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace ui_test {
namespace {

using engine::ui::AnimationClip;
using engine::ui::Animator;
using engine::ui::Tween;
using engine::ui::UIRect;

// The members are initialised in the order written, so rect must stay above anim, which is added
// to its object. SetUp then runs one frame before each test body.
class AnimatorTest : public UiTest {
protected:
    UIRect* rect = Widget(NewCanvas()->transform(), {0.5f, 0.5f}, {100, 100});
    Animator* anim = rect->gameObject()->AddComponent<Animator>();
    float Scale() const { return rect->transform().localScale.x; }
    void SetUp() override { engine.RunFrames(1); }
};

TEST_F(AnimatorTest, ScorePopGrowsAndSettlesBackAndReplaysOnceFinished) {
    anim->AddState("NewScore", AnimationClip::Pop(1.3f, 0.3f));
    anim->Play("NewScore");
    // Halfway through the 0.3 s clip, when the scale is near its 1.3 peak. The next run goes on to
    // 0.45 s, past the end.
    engine.RunSeconds(0.15f);
    EXPECT_GT(Scale(), 1.25f);
    EXPECT_TRUE(anim->IsPlaying());
    engine.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->LastPlayedState(), "NewScore");
    EXPECT_EQ(anim->PlayCount("NewScore"), 1);

    anim->Play("NewScore");  // the next point
    engine.RunSeconds(0.15f);
    EXPECT_GT(Scale(), 1.25f);
    EXPECT_EQ(anim->PlayCount("NewScore"), 2);
}

TEST_F(AnimatorTest, AStateAskedForEveryFrameRunsOn) {
    AnimationClip sway{{{Tween::Property::Rotation, -10, 10, 0.5f, 0, Tween::Ease::PingPong}}, true};
    anim->AddState("WindLeft", sway);
    // Start and end are the same angle, so this clip just holds the widget at 180.
    anim->AddState("WindRight", AnimationClip::Rotate(180, 180, 0.5f));
    for (int i = 0; i < 20; ++i) {  // two thirds of a second, past the clip's length
        anim->Play("WindLeft");
        engine.RunFrames(1);
    }
    EXPECT_TRUE(anim->IsPlaying());
    // 20 frames of 1/30 s make 0.667 s; less one full loop of 0.5 s, that leaves 0.167 s.
    // Restarting on every Play would leave no more than one frame's time.
    EXPECT_NEAR(anim->StateTime(), 20.0f / 30.0f - 0.5f, 1e-3f);  // looped, never restarted
    // Counts the calls to Play, not the times the clip began.
    EXPECT_EQ(anim->PlayCount("WindLeft"), 20);

    anim->Play("WindRight");
    EXPECT_EQ(anim->StateTime(), 0);
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(rect->transform().localRotation, 180);
    EXPECT_EQ(anim->LastPlayedState(), "WindRight");
}

TEST_F(AnimatorTest, TriggersStartTheirStateAndAreCounted) {
    anim->AddState("Burst", AnimationClip::Fade(0, 1, 0.2f));
    anim->AddTrigger("Reward", "Burst");
    anim->AddState("Shine", AnimationClip::Pop());
    anim->SetTrigger("Reward");
    EXPECT_FLOAT_EQ(rect->alpha, 0);  // the first frame shows the clip's start
    engine.RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(rect->alpha, 1);
    EXPECT_EQ(anim->LastTrigger(), "Reward");
    EXPECT_EQ(anim->LastPlayedState(), "Burst");
    EXPECT_EQ(anim->TriggerCount("Reward"), 1);

    anim->SetTrigger("Shine");  // no mapping: the state of the same name
    EXPECT_EQ(anim->LastPlayedState(), "Shine");
    // An unknown name is still counted as both a trigger and a play, and is logged.
    anim->SetTrigger("Nope");
    EXPECT_EQ(anim->TriggerCount("Nope"), 1);
    EXPECT_EQ(anim->PlayCount("Nope"), 1);
    EXPECT_TRUE(engine.LogContains("no state named Nope"));
    EXPECT_EQ(anim->TriggerCount("Never"), 0);
}

TEST_F(AnimatorTest, EachPropertyLandsOnItsTarget) {
    // The read functions run after the clip has played, so they see its result. Slide has two rows
    // because each one checks a single axis.
    struct Case {
        const char* name;
        AnimationClip clip;
        std::function<float()> read;
        float expected;
    } cases[] = {
        {"fade", AnimationClip::Fade(1, 0.25f), [&] { return rect->alpha; }, 0.25f},
        {"slide x", AnimationClip::Slide({0, 0}, {-120, 40}), [&] { return rect->offset.x; }, -120},
        {"slide y", AnimationClip::Slide({0, 0}, {-120, 40}), [&] { return rect->offset.y; }, 40},
        {"rotate", AnimationClip::Rotate(0, 90), [&] { return rect->transform().localRotation; }, 90},
        {"stretch", {{{Tween::Property::ScaleX, 1, 0.6f, 0.2f, 0.1f, Tween::Ease::OutBack}}, false},
         [&] { return rect->transform().localScale.x; }, 0.6f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim->AddState(c.name, c.clip);
        anim->Play(c.name);
        // Long enough for every clip here to finish; an OutBack ease overshoots its target before
        // it settles.
        engine.RunSeconds(0.5f);
        EXPECT_NEAR(c.read(), c.expected, 1e-5f);
    }
}

TEST_F(AnimatorTest, PausedGameHoldsAnimationsUnlessUnscaled) {
    anim->AddState("Spin", AnimationClip::Rotate(0, 90, 0.3f));
    engine::Time::timeScale = 0;
    anim->Play("Spin");
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(rect->transform().localRotation, 0);
    // Play is not called again: the clip held at its start picks up from there.
    anim->unscaledTime = true;
    engine.RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(rect->transform().localRotation, 90);
    // timeScale is global, so leaving it at 0 would freeze the tests that follow.
    engine::Time::timeScale = 1;
}

TEST_F(AnimatorTest, HiddenMidClipSettlesOnTheLastFrame) {
    anim->AddState("NewScore", AnimationClip::Pop(1.3f, 0.3f));
    anim->Play("NewScore");
    engine.RunSeconds(0.1f);
    ASSERT_GT(Scale(), 1.1f);
    // No frame runs between this and the checks, so hiding the object must itself finish the clip.
    rect->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
}  // namespace ui_test
