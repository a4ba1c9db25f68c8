#pragma once
#include <cstdint>
#include <span>

#include "engine/core/event.h"
#include "engine/render/render.h"

namespace services {

// The pointer as a service screen sees it: the view's pixels with the origin at the top-left,
// like the drawing, and the back key when no screen above has taken it.
struct PointerState {
    bool down = false;  // pressed in this frame
    bool held = false;
    bool up = false;    // released in this frame
    SDL_FPoint position{};
    bool back = false;
};

// Press and release on the same button is a click, as on a phone: a finger that slides off
// before lifting clicks nothing, and a gesture that began before the screen opened clicks nothing.
class ButtonTracker {
public:
    // The index into `buttons` clicked in this frame, or -1.
    int Track(const PointerState& pointer, std::span<const SDL_FRect> buttons);
    // The button under a finger that pressed it and is still down, for the pressed look; -1 if none.
    int Pressed() const { return pressed_; }
    void Reset() { armed_ = pressed_ = -1; }

private:
    int armed_ = -1;
    int pressed_ = -1;
};

// A service screen drawn over the game. While one is open it owns the pointer and the back key:
// nothing behind it sees a gesture. The service host routes input to the topmost open screen.
class ModalOverlay : public engine::OverlayRenderer {
public:
    // A screen opened or closed: the service host raises or lowers its pointer shield.
    static inline engine::Event<> OpenedOrClosed;

    bool IsOpen() const { return open_; }
    // Real seconds since it opened; the game's time scale does not touch the service screens.
    float Age() const { return age_; }

protected:
    void Open();
    void Close();
    void Update() override;
    // Called for the topmost open screen only, and never in the frame in which it opened, so the
    // tap or key that opened it does not also act on it.
    virtual void HandleInput(const PointerState& pointer) = 0;
    // 0 to 1 over the first moments after opening, for a quick fade-in.
    float FadeIn() const;

private:
    friend class ServiceHost;
    bool open_ = false;
    float age_ = 0;
    std::uint64_t openedFrame_ = 0;
};

}  // namespace services
