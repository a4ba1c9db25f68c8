// The wind box of the in-game screen: the arrow's shaft, head and direction, the strength and
// the calm label.
#include "environment/wind_indicator.h"

#include <string>
#include <utility>

#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "environment/wind_arrow.h"
#include "scenes/main_scene_fixture.h"

namespace {

class WindIndicatorTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartPlaying();  // the box is shown while playing
        indicator = E().FindObjectOfType<environment::WindIndicator>();
        arrow = E().FindObjectOfType<environment::WindArrow>();
        ASSERT_NE(indicator, nullptr);
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(indicator->IsActiveAndEnabled());
    }
    // Sets the wind and lets the box catch up.
    void Blow(float force) {
        GameRound()->HoleWind().Set(force);
        Frames(1);
    }
    engine::Vec3 Shaft() { return arrow->body->transform.localScale; }
    engine::Vec3 Head() { return arrow->head->transform.localScale; }
    bool CalmShown() { return indicator->calmLabel->ActiveInHierarchy(); }
    const std::string& Strength() { return indicator->strength->GetText(); }

    environment::WindIndicator* indicator = nullptr;
    environment::WindArrow* arrow = nullptr;
};

struct WindCase {
    float force;
    float shaft;           // bodyXscale 0.2 times the strength
    const char* state;     // a positive force blows towards negative x
    const char* strength;  // one decimal, without the sign
};

TEST_F(WindIndicatorTest, TheArrowGrowsWithTheWindAndPointsWhereItBlows) {
    ASSERT_FLOAT_EQ(arrow->bodyXscale, 0.2f);
    const WindCase cases[] = {
        {3, 0.6f, "WindLeft", "3.0"},        {-3, 0.6f, "WindRight", "3.0"}, {0.96f, 0.192f, "WindLeft", "1.0"},
        {-3.14f, 0.628f, "WindRight", "3.1"}, {12, 2.4f, "WindLeft", "12.0"},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE("wind " + std::to_string(c.force));
        Blow(c.force);  // shown in the first frame after the change
        EXPECT_EQ(Shaft(), (engine::Vec3{c.shaft, 1, 1}));
        EXPECT_EQ(Head(), (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(CalmShown());
        EXPECT_EQ(arrow->anim->LastPlayedState(), c.state);
        EXPECT_EQ(Strength(), c.strength);
    }
}

TEST_F(WindIndicatorTest, AStateAskedForEveryFrameRunsOn) {
    Blow(2);
    int plays = arrow->anim->PlayCount("WindLeft");
    Frames(10);
    EXPECT_EQ(arrow->anim->PlayCount("WindLeft"), plays + 10) << "asked for every frame";
    EXPECT_TRUE(arrow->anim->IsPlaying());
    EXPECT_NEAR(arrow->anim->StateTime(), 10.0f / 60, 1e-4f) << "not restarted by the requests";
}

TEST_F(WindIndicatorTest, NoWindHidesTheArrowAndShowsTheCalmLabelAlone) {
    Blow(3);
    Blow(0);
    EXPECT_EQ(Shaft(), (engine::Vec3{0, 1, 1}));
    EXPECT_EQ(Head(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(CalmShown());
    EXPECT_EQ(Strength(), "") << "no number beside the calm label";
    int left = arrow->anim->PlayCount("WindLeft");
    Frames(5);
    EXPECT_EQ(arrow->anim->PlayCount("WindLeft"), left) << "a calm wind asks for no animation";
    EXPECT_EQ(arrow->anim->PlayCount("WindRight"), 0);

    // And back out of the calm: the arrow and its number return.
    Blow(-1.5f);
    EXPECT_FALSE(CalmShown());
    EXPECT_EQ(Head(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(arrow->anim->LastPlayedState(), "WindRight");
    EXPECT_EQ(Strength(), "1.5");
}

TEST_F(WindIndicatorTest, AWindSetBeforePlayIsShownWhenTheBoxAppears) {
    // -1 as well: no first wind may be taken for one already shown.
    for (auto [force, text] : {std::pair{-4.3f, "4.3"}, std::pair{-1.0f, "1.0"}}) {
        StartEngine(kSeed);
        GameRound()->HoleWind().Set(force);
        StartPlaying();
        auto* shown = E().FindObjectOfType<environment::WindIndicator>();
        auto* shownArrow = E().FindObjectOfType<environment::WindArrow>();
        Frames(1);
        EXPECT_EQ(shownArrow->anim->LastPlayedState(), "WindRight");
        EXPECT_EQ(shown->strength->GetText(), text);
    }
}

}  // namespace
