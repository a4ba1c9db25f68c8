#pragma once
// A game controller made by SDL itself (a virtual joystick), for tests of controller play
// without a real pad.
#include <SDL.h>

#include <string>

namespace testing_support {

class VirtualPad {
public:
    ~VirtualPad() { Release(); }
    // Starts SDL's controller support and plugs the pad in; false with the reason when it cannot.
    bool Attach(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return Failed(error);
        initialised_ = true;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex_ < 0) return Failed(error);
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        return joystick_ ? true : Failed(error);
    }
    // Unplugs the pad and stops SDL's controller support (before SDL itself is shut down).
    void Release() {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
        if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        joystick_ = nullptr;
        deviceIndex_ = -1;
        initialised_ = false;
    }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

private:
    bool Failed(std::string& error) {
        error = SDL_GetError();
        return false;
    }
    bool initialised_ = false;
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testing_support
