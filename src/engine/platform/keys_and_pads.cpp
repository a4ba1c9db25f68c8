/*
 * Turns SDL keyboard and controller events into the steps that Input collects, and the state held
 * at the end of the event loop into one aiming direction. Feed takes events one by one, and the
 * pad slots it fills and empties on connect and disconnect are what FeedHeld later polls. An arrow
 * key therefore acts twice, as a step and as a steer. Steps are bits that Input clears in
 * EndFrame, so the same step taken twice in a frame counts once.
 */
#include "engine/platform/keys_and_pads.h"

#include <algorithm>
#include <cmath>

// The browser build's SDL is made without joysticks (the page has no use for them): there the
// keys alone are read.
#if !defined(__EMSCRIPTEN__)
#define FAIRWAY_GAME_CONTROLLERS 1
#endif

namespace engine {
#ifdef FAIRWAY_GAME_CONTROLLERS
namespace {

constexpr float kStickDeadZone = 0.25f;  // of the stick's travel: a resting stick drifts
constexpr float kStickStepAt = 0.6f;     // a push this far takes one step, like a key

// SDL's range is lopsided: -32768 / 32767 falls just below -1, hence the max. Values outside the
// dead zone are not rescaled: 8000 (0.244) gives 0, while 16384 gives about 0.5.
float Axis(Sint16 value) {
    float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
    return std::abs(v) < kStickDeadZone ? 0 : v;
}

}  // namespace

KeysAndPads::~KeysAndPads() {
    for (SDL_GameController*& pad : pads_)
        if (pad) SDL_GameControllerClose(pad);
}

// Takes the first empty slot. With all of them full the new pad is ignored, and a failed open
// leaves both slot and count as they were.
void KeysAndPads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    for (SDL_GameController*& pad : pads_)
        if (!pad) {
            pad = SDL_GameControllerOpen(deviceIndex);
            if (pad) ++count_;
            return;
        }
}

// Matches by instance id, which stays with a pad while connected, whereas device indices shift as
// pads come and go.
void KeysAndPads::Close(SDL_JoystickID id) {
    for (SDL_GameController*& pad : pads_)
        if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
            --count_;
        }
}

// Steps only when the stick enters a side: 20000 (0.61) steps right, going on to 25000 adds
// nothing, and falling to 15000 (0.46) arms it again. A swing straight to the other side steps at
// once.
void KeysAndPads::StickStep(int axis, Sint16 value, Input& input) {
    const float v = static_cast<float>(value) / 32767.0f;
    const int side = v > kStickStepAt ? 1 : v < -kStickStepAt ? -1 : 0;
    int& was = stickSide_[axis];
    if (side != 0 && side != was) {
        if (axis == 0) input.StepTaken(side > 0 ? Input::Step::Right : Input::Step::Left);
        else input.StepTaken(side > 0 ? Input::Step::Down : Input::Step::Up);  // SDL's y grows downwards
    }
    // Stored for the centre too, or a second push the same way would take no step.
    was = side;
}
#else
KeysAndPads::~KeysAndPads() = default;
void KeysAndPads::Open(int) {}
void KeysAndPads::Close(SDL_JoystickID) {}
void KeysAndPads::StickStep(int, Sint16, Input&) {}
#endif

bool KeysAndPads::Feed(const SDL_Event& ev, Input& input) {
    using Step = Input::Step;
    switch (ev.type) {
        case SDL_KEYDOWN: {
            const SDL_Keycode key = ev.key.keysym.sym;
            const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
            if (key == SDLK_TAB) input.StepTaken((ev.key.keysym.mod & KMOD_SHIFT) ? Step::Previous : Step::Next);
            else if (key == SDLK_UP) input.StepTaken(Step::Up);
            else if (key == SDLK_DOWN) input.StepTaken(Step::Down);
            else if (key == SDLK_LEFT) input.StepTaken(Step::Left);
            else if (key == SDLK_RIGHT) input.StepTaken(Step::Right);
            else if (ev.key.repeat) return false;
            else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !alt) input.StepTaken(Step::Confirm);
            else if (key == SDLK_SPACE) input.StepTaken(Step::Confirm);
            else return false;
            return true;
        }
#ifdef FAIRWAY_GAME_CONTROLLERS
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the removal event below it is an instance id.
            Open(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (ev.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: input.StepTaken(Step::Confirm); break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: input.StepTaken(Step::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input.StepTaken(Step::Down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input.StepTaken(Step::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input.StepTaken(Step::Right); break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: input.StepTaken(Step::Previous); break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: input.StepTaken(Step::Next); break;
                default: break;
            }
            return true;
        case SDL_CONTROLLERBUTTONUP:
            // The back key acts when it is let go, as Escape does.
            if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_B || ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) input.BackKey();
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickStep(0, ev.caxis.value, input);
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickStep(1, ev.caxis.value, input);
            return true;
#endif
        default:
            return false;
    }
}

// Reads state, not events, so it must run after the event loop has brought SDL up to date. It sets
// the steer even when nothing is held, which is what returns it to zero.
void KeysAndPads::FeedHeld(Input& input) const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    Vec2 steer{};
    if (keys) {
        steer.x += (keys[SDL_SCANCODE_RIGHT] ? 1.0f : 0.0f) - (keys[SDL_SCANCODE_LEFT] ? 1.0f : 0.0f);
        steer.y += (keys[SDL_SCANCODE_UP] ? 1.0f : 0.0f) - (keys[SDL_SCANCODE_DOWN] ? 1.0f : 0.0f);
    }
#ifdef FAIRWAY_GAME_CONTROLLERS
    for (SDL_GameController* pad : pads_) {
        // Close can leave gaps between open pads, so an empty slot does not end the loop.
        if (!pad) continue;
        auto held = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) ? 1.0f : 0.0f; };
        steer.x += Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) + held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                   held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        // SDL's stick y grows downwards and steer's upwards, hence the minus: a raw -0.8 steers
        // 0.8 up.
        steer.y += -Axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) + held(SDL_CONTROLLER_BUTTON_DPAD_UP) -
                   held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
#endif
    // Keys and all pads add up, so Right plus a half-pushed stick gives 1.5 and is cut to 1. Each
    // axis is clamped alone, so a diagonal can be (1, 1).
    input.SetSteer({std::clamp(steer.x, -1.0f, 1.0f), std::clamp(steer.y, -1.0f, 1.0f)});
}

}  // namespace engine
