#pragma once
#include <SDL.h>

#include <algorithm>

namespace services {

// Colours and sizes shared by the service screens (advert, dialogs, leaderboard, rating prompt),
// so they read as one family over the course.
namespace theme {

constexpr SDL_Color kBackdrop{8, 14, 22, 175};      // behind dialogs: the game stays visible
constexpr SDL_Color kDeepBackdrop{14, 24, 36, 255};  // behind the full-screen views: nothing shows through
constexpr SDL_Color kCard{250, 251, 253, 255};
constexpr SDL_Color kCardShadow{0, 0, 0, 70};
constexpr SDL_Color kInk{34, 44, 56, 255};
constexpr SDL_Color kMutedInk{112, 122, 134, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kAccent{255, 176, 59, 255};
constexpr SDL_Color kAccentPressed{222, 142, 28, 255};
constexpr SDL_Color kSecondary{228, 233, 240, 255};
constexpr SDL_Color kSecondaryPressed{200, 208, 218, 255};
constexpr SDL_Color kRow{255, 255, 255, 18};
constexpr SDL_Color kRowHighlight{255, 176, 59, 48};
constexpr SDL_Color kGold{255, 196, 54, 255};
constexpr SDL_Color kSilver{196, 206, 216, 255};
constexpr SDL_Color kBronze{214, 140, 84, 255};
constexpr SDL_Color kLocked{92, 104, 118, 255};

constexpr const char* kBoldFace = "DejaVuSans-Bold";
constexpr const char* kRegularFace = "DejaVuSans";

// Layouts are designed for the 540 x 960 view and scaled to the real one.
inline float Scale(float width, float height) { return std::min(width / 540.0f, height / 960.0f); }

inline SDL_Color WithAlpha(SDL_Color c, float factor) {
    c.a = static_cast<Uint8>(std::clamp(static_cast<float>(c.a) * factor, 0.0f, 255.0f));
    return c;
}

}  // namespace theme
}  // namespace services
