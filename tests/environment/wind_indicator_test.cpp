// The wind box of the in-game screen: the arrow's direction, the strength and the calm label.
#include "environment/wind_indicator.h"

#include <string>
#include <utility>

#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "scenes/main_scene_fixture.h"

namespace {

class WindIndicatorTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        StartPlaying();  // the box is shown while playing
        indicator = E().FindObjectOfType<environment::WindIndicator>();
        ASSERT_NE(indicator, nullptr);
        ASSERT_TRUE(indicator->IsActiveAndEnabled());
    }
    // Sets the wind and lets the box catch up.
    void Blow(float force) {
        GM()->wind.Set(force);
        Frames(1);
    }
    bool ArrowShown() { return indicator->arrowObject->ActiveInHierarchy(); }
    bool CalmShown() { return indicator->calmLabel->ActiveInHierarchy(); }
    const std::string& Strength() { return indicator->strength->GetText(); }

    environment::WindIndicator* indicator = nullptr;
};

struct WindCase {
    float force;
    const char* trigger;   // a positive force blows towards negative x
    const char* strength;  // one decimal, without the sign
};

TEST_F(WindIndicatorTest, TheArrowPointsWhereTheWindBlowsWithItsStrength) {
    const WindCase cases[] = {
        {2.5f, "WindLeft", "2.5"},    {-2.5f, "WindRight", "2.5"}, {0.96f, "WindLeft", "1.0"},
        {-3.14f, "WindRight", "3.1"}, {12, "WindLeft", "12.0"},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE("wind " + std::to_string(c.force));
        Blow(c.force);
        EXPECT_TRUE(ArrowShown());
        EXPECT_FALSE(CalmShown());
        EXPECT_EQ(indicator->arrow->LastTrigger(), c.trigger);
        EXPECT_EQ(indicator->arrow->LastPlayedState(), c.trigger);
        EXPECT_EQ(Strength(), c.strength);
    }
}

TEST_F(WindIndicatorTest, NoWindShowsTheCalmLabelAlone) {
    Blow(3);
    Blow(0);
    EXPECT_TRUE(CalmShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(Strength(), "") << "no number beside the calm label";
    int left = indicator->arrow->TriggerCount("WindLeft");
    Frames(5);
    EXPECT_EQ(indicator->arrow->TriggerCount("WindLeft"), left) << "a calm wind points nowhere";
    EXPECT_EQ(indicator->arrow->TriggerCount("WindRight"), 0);

    // And back out of the calm: the arrow and its number return.
    Blow(-1.5f);
    EXPECT_FALSE(CalmShown());
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(indicator->arrow->LastTrigger(), "WindRight");
    EXPECT_EQ(Strength(), "1.5");
}

TEST_F(WindIndicatorTest, AWindSetBeforePlayIsShownWhenTheBoxAppears) {
    // -1 as well: no first wind may be taken for one already shown.
    for (auto [force, text] : {std::pair{-4.3f, "4.3"}, std::pair{-1.0f, "1.0"}}) {
        StartEngine(kSeed);
        GM()->wind.Set(force);
        StartPlaying();
        auto* shown = E().FindObjectOfType<environment::WindIndicator>();
        Frames(1);
        EXPECT_EQ(shown->arrow->LastTrigger(), "WindRight");
        EXPECT_EQ(shown->strength->GetText(), text);
    }
}

}  // namespace
