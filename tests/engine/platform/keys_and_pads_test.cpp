// The keyboard's keys and a game controller (a virtual one SDL adds) as the game's steps and
// held directions.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "engine/platform/keys_and_pads.h"
#include "support/virtual_pad.h"

namespace {

using Step = engine::Input::Step;

// Builds the event by hand so a key can be fed straight to Feed without going through SDL's queue.
// The zeroed start leaves every field not set here at 0.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    ev.key.keysym.mod = mod;
    ev.key.repeat = repeat ? 1 : 0;
    return ev;
}

TEST(KeysAndPads, KeysBecomeSteps) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool repeat;
        // Empty means that no step may come out: an empty optional equals no Step, so every check
        // in the loop below then expects false.
        std::optional<Step> step;
    };
    const Case cases[] = {
        {SDLK_TAB, KMOD_NONE, false, Step::Next},
        {SDLK_TAB, KMOD_LSHIFT, false, Step::Previous},
        {SDLK_TAB, KMOD_NONE, true, Step::Next},  // held Tab walks on
        {SDLK_UP, KMOD_NONE, false, Step::Up},
        {SDLK_DOWN, KMOD_NONE, false, Step::Down},
        {SDLK_LEFT, KMOD_NONE, true, Step::Left},
        {SDLK_RIGHT, KMOD_NONE, false, Step::Right},
        {SDLK_RETURN, KMOD_NONE, false, Step::Confirm},
        {SDLK_KP_ENTER, KMOD_NONE, false, Step::Confirm},
        {SDLK_SPACE, KMOD_NONE, false, Step::Confirm},
        {SDLK_SPACE, KMOD_NONE, true, std::nullopt},        // a held key presses once
        {SDLK_RETURN, KMOD_LALT, false, std::nullopt},      // Alt+Enter is fullscreen's
        {SDLK_a, KMOD_NONE, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh objects for each row, so a step or held key from one case cannot reach the next.
        engine::KeysAndPads keys;
        engine::Input input;
        keys.Feed(KeyDown(c.key, c.mod, c.repeat), input);
        // Tries the other steps too, so Shift+Tab must give Previous without also giving Next.
        for (Step s : {Step::Up, Step::Down, Step::Left, Step::Right, Step::Next, Step::Previous, Step::Confirm})
            EXPECT_EQ(input.StepThisFrame(s), c.step == s)
                << SDL_GetKeyName(c.key) << " mod " << c.mod << " repeat " << c.repeat << " step " << static_cast<int>(s);
    }
}

// Sends a virtual pad's changes through SDL's real event queue. Button and Stick each change the
// pad and then pump, so every call amounts to one frame and the checks after it see only that
// frame's steps.
class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pad_.Attach(error)) << error;
        Pump();  // the pad's arrival opens it
    }
    void TearDown() override { pad_.Release(); }
    // The events since the last call, into a fresh frame's input.
    void Pump() {
        // Ends the old frame first; otherwise a step from the previous pump would still count as
        // this frame's.
        input_.EndFrame();
        SDL_GameControllerUpdate();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) pads_.Feed(ev, input_);
        // Comes after the queue is drained, so the held directions reflect the newest events.
        pads_.FeedHeld(input_);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        pad_.Button(button, down);
        Pump();
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value) {
        pad_.Axis(axis, value);
        Pump();
    }

    testing_support::VirtualPad pad_;
    engine::KeysAndPads pads_;
    engine::Input input_;
};

TEST_F(VirtualPadTest, ButtonsStepConfirmAndGoBack) {
    // Stops the test here unless exactly one controller is open, as the later checks depend on it.
    ASSERT_EQ(pads_.OpenControllers(), 1);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(input_.StepThisFrame(Step::Confirm));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(input_.StepThisFrame(Step::Confirm));
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    EXPECT_TRUE(input_.StepThisFrame(Step::Next));
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_TRUE(input_.StepThisFrame(Step::Down));
    EXPECT_FLOAT_EQ(input_.Steer().y, -1) << "the pad held down aims down";
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_FALSE(input_.BackKeyDown()) << "back acts when let go";
    Button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(input_.BackKeyDown());
}

TEST_F(VirtualPadTest, TheStickStepsOncePerPushAndSteersWhileHeld) {
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(input_.StepThisFrame(Step::Right));
    EXPECT_FLOAT_EQ(input_.Steer().x, 1);
    // About 0.92 of full travel, so the stick has moved but never returned to rest between the two
    // pumps.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_FALSE(input_.StepThisFrame(Step::Right)) << "still pushed: no second step";
    // About 0.06 of full travel, yet the aim must be 0 and not a small fraction.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    EXPECT_FLOAT_EQ(input_.Steer().x, 0) << "a resting stick's drift is no aim";
    // The negative end reaches one further than 32767. Dividing by 32767 alone would give about
    // 1.00003, which the check for 1 below would reject.
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_TRUE(input_.StepThisFrame(Step::Up)) << "SDL's stick up is negative";
    EXPECT_FLOAT_EQ(input_.Steer().y, 1);
}

}  // namespace
