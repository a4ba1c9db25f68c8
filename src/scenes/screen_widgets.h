#pragma once
// The little widgets every screen is made of: labels, pills, buttons, menu buttons, backdrops
// and the sheets of the overlays.
#include <functional>

#include "engine/ui/ui.h"

namespace ui {
class UIManager;
}

namespace scenes {

// Anchors of the view.
inline constexpr engine::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
inline constexpr engine::Vec2 kTopLeft{0, 1}, kTopRight{1, 1};
// The regular face carries the symbols the bold one lacks (gear, mail, play, crown).
inline constexpr const char* kSymbolFace = "DejaVuSans";

engine::ui::UIRect* Widget(const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                           engine::Vec2 offset = {});

// A line of text; the text is written in English and shown in the player's language.
engine::ui::Text* Label(const char* name, engine::Transform& parent, const char* text, float fontSize,
                        engine::Color color, engine::Vec2 anchor = kCentre, engine::Vec2 size = {400, 60},
                        engine::Vec2 offset = {});

engine::ui::Panel* Pill(engine::ui::UIRect* r, engine::Color color, float radius);

// A rounded button with a label; every tap clicks audibly, then runs the handler.
engine::GameObject* MakeButton(const char* name, engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 size,
                               engine::Vec2 offset, const char* label, float fontSize, engine::Color face,
                               engine::Color ink, ui::UIManager* flow, std::function<void()> handler);

// The smallest a button may be either way, in units of the 540-unit view: 44 points on the
// narrowest phone the game is laid out for (360 points across).
inline constexpr float kMinTarget = 66;

// A menu row's buttons at their full size (a thumb's width at phone size), and the row's height
// with the captions under them.
inline constexpr float kMenuButtonSize = kMinTarget, kMenuCaptionHeight = 22;
inline constexpr float kMenuRowHeight = kMenuButtonSize + kMenuCaptionHeight + 2;

// A small round menu button with a caption under it, added at the right end of a menu row. The
// row shares its width out evenly: every button added spaces the row again (and makes the buttons
// smaller once they would crowd), so a screen gains a button by this one call.
engine::GameObject* MenuButton(const char* name, engine::ui::UIRect& row, const char* symbol, const char* caption,
                               ui::UIManager* flow, std::function<void()> handler);

// A tinted layer over the whole view that takes the pointer.
engine::GameObject* Backdrop(const char* name, engine::Transform& canvas, engine::Color color);

// An overlay: a dimmed backdrop over the whole view with a light sheet in its middle.
struct Overlay {
    engine::GameObject* backdrop = nullptr;
    engine::ui::UIRect* sheet = nullptr;
};
Overlay OverlaySheet(const char* name, engine::Transform& canvas, engine::Vec2 sheetSize);

}  // namespace scenes
