/*
 * Turns pointer states into button clicks and keeps a screen's open state and age. Track remembers
 * the pressed button between calls, so it has to see both the press and the release.
 */
#include "services/modal_overlay.h"

#include <algorithm>

#include "engine/time/time.h"
#include "services/overlay_paint.h"

namespace services {

int ButtonTracker::Track(const PointerState& pointer, std::span<const SDL_FRect> buttons) {
    auto hit = [&]() {
        for (size_t i = 0; i < buttons.size(); ++i)
            if (Contains(buttons[i], pointer.position)) return static_cast<int>(i);
        return -1;
    };
    // Arming comes before the release test, so a press and release within one frame still click.
    if (pointer.down) armed_ = hit();
    int clicked = -1;
    if (pointer.up) {
        if (armed_ >= 0 && hit() == armed_) clicked = armed_;
        armed_ = -1;
    }
    pressed_ = (armed_ >= 0 && pointer.held && hit() == armed_) ? armed_ : -1;
    return clicked;
}

void ModalOverlay::Open() {
    open_ = true;
    age_ = 0;
    openedFrame_ = engine::Time::frameCount;
    OpenedOrClosed.Raise();
}

void ModalOverlay::Close() {
    open_ = false;
    OpenedOrClosed.Raise();
}

void ModalOverlay::Update() {
    if (open_) age_ += engine::Time::unscaledDeltaTime;
}

// 0.09 s after opening gives 0.5.
float ModalOverlay::FadeIn() const { return std::clamp(age_ / 0.18f, 0.0f, 1.0f); }

}  // namespace services
