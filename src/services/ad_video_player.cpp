/*
 * Shows a short drawn advert over the whole screen and hands exactly one ending to the callback
 * given to Play. Play stores the request before opening the overlay; after that Update ends the
 * video by its age, and HandleInput ends it on the back key or the skip button. Both go through
 * Finish, while OnDestroy drops the callback and closes without a result. Drawing keeps almost no
 * state: DrawOverlay works out scenery and chrome from Age() on each frame. The skip button is
 * drawn and hit-tested from the same ComputeLayout.
 */
#include "services/ad_video_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/system/engine.h"
#include "services/overlay_theme.h"
#include "engine/text/catalogue.h"

namespace services {
namespace {

constexpr SDL_Color kSkyTop{74, 58, 148, 255};
// The top of the sky moves from kSkyTop to this over the whole video, while the bottom colour
// stays put.
constexpr SDL_Color kSkyTopLate{46, 120, 214, 255};
constexpr SDL_Color kSkyBottom{255, 178, 120, 255};
constexpr SDL_Color kSun{255, 226, 120, 255};
constexpr SDL_Color kFarHill{60, 140, 110, 255};
constexpr SDL_Color kNearHill{96, 196, 92, 255};
constexpr SDL_Color kNearHillDark{62, 150, 70, 255};
constexpr SDL_Color kBall{255, 255, 255, 255};
constexpr SDL_Color kShadow{0, 0, 0, 60};
constexpr SDL_Color kFlag{240, 70, 80, 255};
constexpr SDL_Color kChrome{0, 0, 0, 120};

// t must lie in 0..1, because a result outside 0..255 does not fit the Uint8 cast. Red from 74 to
// 46 at t = 0.5 gives 60.
SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
    auto m = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Cubic ease: fast at first, then settling, so x = 0.5 already gives 0.875. The clamp lets callers
// pass times beyond the end and stay at 1.
float EaseOut(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return 1.0f - (1.0f - x) * (1.0f - x) * (1.0f - x);
}

// A hill line: its height below the top of the screen at x.
float NearHill(float x, float h, float s, float t) {
    // Dividing x by s keeps the waves in proportion on larger screens. The t terms slide the two
    // waves left at different speeds, so the outline changes as it moves. It stays within 43 * s
    // of 0.74 * h.
    return h * 0.74f + std::sin(x * 0.018f / s + t * 1.1f) * 34.0f * s + std::sin(x * 0.047f / s + t * 0.6f) * 9.0f * s;
}
// Drifts at about half the speed of the near hill's main wave (0.35 / 0.011 against 1.1 / 0.018),
// which makes it look further away.
float FarHill(float x, float h, float s, float t) { return h * 0.64f + std::sin(x * 0.011f / s + t * 0.35f + 1.3f) * 30.0f * s; }

// Approximates the curve with 36 straight-topped strips reaching down to h. Neighbouring strips
// compute their shared edge with the same expression, so no gap opens between them.
template <typename Surface>
void FillHill(engine::DrawContext& ctx, float w, float h, Surface surface, SDL_Color top, SDL_Color bottom) {
    constexpr int kStrips = 36;
    for (int i = 0; i < kStrips; ++i) {
        float x0 = w * static_cast<float>(i) / kStrips, x1 = w * static_cast<float>(i + 1) / kStrips;
        SDL_Vertex a{{x0, surface(x0)}, top, {0, 0}}, b{{x1, surface(x1)}, top, {0, 0}};
        SDL_Vertex c{{x1, h}, bottom, {0, 0}}, d{{x0, h}, bottom, {0, 0}};
        ctx.AddTriangle(a, b, c);
        ctx.AddTriangle(a, c, d);
    }
}

void FillCloud(engine::DrawContext& ctx, float x, float y, float size, SDL_Color color) {
    FillCircle(ctx, {x, y}, size, color);
    FillCircle(ctx, {x + size * 0.9f, y + size * 0.25f}, size * 0.75f, color);
    FillCircle(ctx, {x - size * 0.9f, y + size * 0.3f}, size * 0.65f, color);
    FillRoundedRect(ctx, {x - size * 1.5f, y + size * 0.2f, size * 3.1f, size * 0.75f}, size * 0.37f, color);
}

}  // namespace

// Depends on the screen size alone, so input and drawing agree without sharing a stored layout.
// With s = 1 and a width of 540 the ring's centre is at x = 495 and its left edge at 468; the
// badge runs from 402 to 456, leaving 12 between them.
AdVideoPlayer::Layout AdVideoPlayer::ComputeLayout(float width, float height) {
    const float s = theme::Scale(width, height);
    Layout layout{};
    layout.skip = {18 * s, 22 * s, 128 * s, 54 * s};
    layout.countdownRadius = 27 * s;
    layout.countdownCenter = {width - 18 * s - layout.countdownRadius, 22 * s + 27 * s};
    layout.badge = {layout.countdownCenter.x - layout.countdownRadius - 66 * s, 34 * s, 54 * s, 30 * s};
    return layout;
}

void AdVideoPlayer::Play(std::string_view placementId, bool skipsItself, std::function<void(ShowResult)> onResult) {
    placement_ = placementId;
    skipsItself_ = skipsItself;
    onResult_ = std::move(onResult);
    buttons_.Reset();
    Open();
    engine::Engine::Get().Log("Advertisement: showing a video for \"" + placement_ + "\"");
}

// Held at zero because the last frame can land past the video's length; the ring and the progress
// bar rely on this to stay within their range.
float AdVideoPlayer::SecondsLeft() const { return std::max(0.0f, advert::kVideoSeconds - Age()); }

// Closes first, so a video started from inside the callback is not shut again by this call. An
// empty callback is simply passed over.
void AdVideoPlayer::Finish(ShowResult result) {
    Close();
    // Cleared before the call, so the callback may show the next video and is never called twice.
    if (auto callback = std::exchange(onResult_, {})) callback(result);
}

void AdVideoPlayer::Update() {
    ModalOverlay::Update();
    if (!IsOpen()) return;
    // The return matters: the callback may already have started another video, and the check below
    // would then test that one's age.
    if (skipsItself_ && Age() >= advert::kSelfSkipSeconds) return Finish(ShowResult::Skipped);
    if (Age() >= advert::kVideoSeconds) Finish(ShowResult::Finished);
}

void AdVideoPlayer::HandleInput(const PointerState& pointer) {
    if (pointer.back) return Finish(ShowResult::Skipped);  // the phone's back key closes a skippable video
    engine::Engine& engine = engine::Engine::Get();
    const Layout layout = ComputeLayout(static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight()));
    // Track's answer is an index into this array, so skip is 0 here and in DrawChrome's pressed
    // test.
    const SDL_FRect buttons[] = {layout.skip};
    if (buttons_.Track(pointer, buttons) == 0) Finish(ShowResult::Skipped);
}

void AdVideoPlayer::OnDestroy() {
    // The engine is going away: nobody is left to hear the result.
    onResult_ = {};
    Close();
}

void AdVideoPlayer::DrawOverlay(engine::DrawContext& ctx) {
    if (!IsOpen()) return;
    const float w = static_cast<float>(ctx.width), h = static_cast<float>(ctx.height);
    const float s = theme::Scale(w, h);
    DrawScenery(ctx, w, h, s, Age());
    DrawChrome(ctx, w, h, s);
    // The video fades in from black.
    if (FadeIn() < 1.0f) {
        // The black cover is the complement of the fade: at FadeIn() = 0.25 it is 75% opaque. It
        // is drawn last so that it hides the chrome too.
        FillRect(ctx, {0, 0, w, h}, theme::WithAlpha({0, 0, 0, 255}, 1.0f - FadeIn()));
        ctx.Flush();
    }
}

// Paints back to front, with every position taken from t, so a dropped frame never shifts the
// animation.
void AdVideoPlayer::DrawScenery(engine::DrawContext& ctx, float w, float h, float s, float t) {
    const float progress = std::clamp(t / advert::kVideoSeconds, 0.0f, 1.0f);
    FillVerticalGradient(ctx, {0, 0, w, h}, Mix(kSkyTop, kSkyTopLate, progress), kSkyBottom);

    // The sun rises a little over the video, with a soft glow.
    SDL_FPoint sun{w * 0.74f, h * (0.36f - 0.08f * progress)};
    // Radii 114, 92 and 70 (times s) overlap, so the faint layers add up towards the sun.
    for (int ring = 3; ring >= 1; --ring)
        FillCircle(ctx, sun, (48.0f + 22.0f * static_cast<float>(ring)) * s, theme::WithAlpha(kSun, 0.12f));
    FillCircle(ctx, sun, 48 * s, kSun);

    const SDL_Color cloud{250, 252, 255, 255};  // opaque: overlapping puffs would show their seams
    for (int i = 0; i < 3; ++i) {
        float speed = (18.0f + 10.0f * static_cast<float>(i)) * s;
        float span = w + 240 * s;
        // Wraps x into -120 * s .. w + 120 * s. The largest cloud reaches under 43 * s from its
        // centre, so the jump from left to right happens off screen. fmod keeps the sign of its
        // first argument; the four added spans keep that positive.
        float x = std::fmod(w * (0.2f + 0.37f * static_cast<float>(i)) + 120 * s - t * speed + span * 4, span) - 120 * s;
        FillCloud(ctx, x, h * (0.2f + 0.09f * static_cast<float>(i)), (26.0f - 4.0f * static_cast<float>(i)) * s, cloud);
    }

    FillHill(ctx, w, h, [&](float x) { return FarHill(x, h, s, t); }, kFarHill, Mix(kFarHill, {20, 60, 50, 255}, 0.5f));
    FillHill(ctx, w, h, [&](float x) { return NearHill(x, h, s, t); }, kNearHill, kNearHillDark);

    // The flag on the hole, waving.
    const float flagX = w * 0.72f, flagBase = NearHill(flagX, h, s, t);
    FillRect(ctx, {flagX - 2 * s, flagBase - 92 * s, 4 * s, 92 * s}, {245, 245, 245, 255});
    const float wave = std::sin(t * 7.0f) * 6.0f * s;
    SDL_Vertex f0{{flagX + 2 * s, flagBase - 92 * s}, kFlag, {0, 0}};
    SDL_Vertex f1{{flagX + 2 * s, flagBase - 62 * s}, kFlag, {0, 0}};
    // Only the tip takes the wave; the other two corners stay fixed to the pole.
    SDL_Vertex f2{{flagX + 48 * s, flagBase - 77 * s + wave}, kFlag, {0, 0}};
    ctx.AddTriangle(f0, f1, f2);

    // The ball hops along towards the flag and drops in as the video ends.
    const float ballR = 13 * s;
    // The factor 1.1 brings the ball to the flag at progress 0.91, about 4.5 seconds in, leaving a
    // moment at rest beside it.
    const float ballX = w * 0.16f + (flagX - w * 0.16f) * EaseOut(progress * 1.1f);
    const float ground = NearHill(ballX, h, s, t);
    // The absolute sine gives a bounce about every 0.92 seconds, and the last factor lowers the
    // bounces to nothing by the end.
    const float hop = std::fabs(std::sin(t * 3.4f)) * 110.0f * s * (1.0f - progress);
    // The shadow shrinks as the ball rises. A hop stays below 110 * s, so the radius never falls
    // under about 0.57 of ballR.
    FillCircle(ctx, {ballX, ground - 3 * s}, ballR * (1.0f - hop / (260.0f * s)), kShadow);
    FillCircle(ctx, {ballX, ground - ballR - hop}, ballR, kBall);
    FillCircle(ctx, {ballX + ballR * 0.35f, ground - ballR - hop - ballR * 0.3f}, ballR * 0.25f, {220, 226, 232, 255});

    // Twinkles around the title.
    // Twinkles in the sky, clear of the title.
    constexpr SDL_FPoint kTwinkles[] = {{0.08f, 0.11f}, {0.92f, 0.13f}, {0.16f, 0.31f}, {0.58f, 0.08f}, {0.34f, 0.43f}};
    for (size_t i = 0; i < std::size(kTwinkles); ++i) {
        float phase = t * 2.4f + static_cast<float>(i) * 1.7f;
        // Negative sine values count as zero, so a star rests at size 4 and swells to 10 (times
        // s).
        float size = (4.0f + 6.0f * std::max(0.0f, std::sin(phase))) * s;
        FillStar(ctx, {w * kTwinkles[i].x, h * kTwinkles[i].y}, size, size * 0.4f, theme::WithAlpha(theme::kWhite, 0.85f));
    }

    // Slides in from above the screen during the first 0.7 seconds and then stays, as EaseOut
    // clamps.
    const float titleY = -80 * s + (h * 0.15f + 80 * s) * EaseOut(t / 0.7f);
    text_.Draw(ctx, 0, BoldFont(56, s), "PUTT PLANET", w * 0.5f + 3 * s, titleY + 4 * s, {40, 20, 80, 120}, engine::Font::Align::Center);
    text_.Draw(ctx, 1, BoldFont(56, s), "PUTT PLANET", w * 0.5f, titleY, theme::kWhite, engine::Font::Align::Center);
    const float taglineAlpha = std::clamp((t - 0.8f) / 0.5f, 0.0f, 1.0f);
    text_.Draw(ctx, 2, BoldFont(26, s), engine::Tr("Tap. Putt. Repeat."), w * 0.5f, h * 0.15f + 76 * s,
               theme::WithAlpha(theme::kWhite, taglineAlpha), engine::Font::Align::Center);

    // The closing call to action.
    const float ctaAlpha = std::clamp((t - (advert::kVideoSeconds - 1.8f)) / 0.4f, 0.0f, 1.0f);
    // Fades in from 3.2 to 3.6 seconds; until then nothing is drawn.
    if (ctaAlpha > 0) {
        const float pulse = 1.0f + 0.04f * std::sin(t * 8.0f);
        // The pulse scales the left offset and the width alike, so the pill stays centred.
        SDL_FRect pill{w * 0.5f - 150 * s * pulse, h * 0.84f, 300 * s * pulse, 70 * s};
        FillRoundedRect(ctx, {pill.x, pill.y + 5 * s, pill.w, pill.h}, 35 * s, theme::WithAlpha(theme::kCardShadow, ctaAlpha));
        FillRoundedRect(ctx, pill, 35 * s, theme::WithAlpha(theme::kAccent, ctaAlpha));
        text_.DrawCentered(ctx, 3, BoldFont(28, s), engine::Tr("PLAY FREE"), pill, theme::WithAlpha(theme::kInk, ctaAlpha));
    }
}

void AdVideoPlayer::DrawChrome(engine::DrawContext& ctx, float w, float h, float s) {
    const Layout layout = ComputeLayout(w, h);
    // Read once, so the ring, the number, the reward line and the bar all show the same moment.
    const float left = SecondsLeft();

    const bool pressed = buttons_.Pressed() == 0;
    FillRoundedRect(ctx, layout.skip, layout.skip.h * 0.5f, pressed ? SDL_Color{0, 0, 0, 190} : kChrome);
    text_.DrawCentered(ctx, 4, BoldFont(24, s), engine::Tr("Skip \xC2\xBB"), layout.skip, theme::kWhite);

    FillRoundedRect(ctx, layout.badge, 8 * s, theme::WithAlpha(theme::kAccent, 0.92f));
    text_.DrawCentered(ctx, 5, BoldFont(17, s), "AD", layout.badge, theme::kInk);

    // The countdown: whole seconds left inside a ring that empties as the video plays.
    FillCircle(ctx, layout.countdownCenter, layout.countdownRadius, kChrome);
    const float played = 1.0f - left / advert::kVideoSeconds;
    FillArc(ctx, layout.countdownCenter, layout.countdownRadius - 2 * s, 5 * s, played, 1.0f, theme::kWhite);
    // The small offset absorbs float error: 4.00005 shows 4 rather than 5, and 0 still shows 0.
    std::snprintf(countdown_, sizeof countdown_, "%d", static_cast<int>(std::ceil(left - 1e-4f)));
    const float r = layout.countdownRadius;
    text_.DrawCentered(ctx, 6, BoldFont(24, s), countdown_,
                       {layout.countdownCenter.x - r, layout.countdownCenter.y - r, 2 * r, 2 * r}, theme::kWhite);

    if (placement_ == advert::kRewardedPlacement) {
        // Written again only when the second changes: the video draws without allocating.
        const int seconds = left > 0 ? static_cast<int>(std::ceil(left - 1e-4f)) : 0;
        // The count starts at -1, which no real second equals, so the first rewarded frame always
        // writes the line.
        if (seconds != rewardLineSeconds_ || rewardLine_.empty()) {
            rewardLine_ = seconds > 0 ? engine::Fill(engine::Tr("Reward in {n} s"), "n", std::to_string(seconds))
                                      : std::string(engine::Tr("Reward earned!"));
            rewardLineSeconds_ = seconds;
        }
        SDL_FRect pill{w * 0.5f - 110 * s, h - 62 * s, 220 * s, 40 * s};
        FillRoundedRect(ctx, pill, 20 * s, kChrome);
        text_.DrawCentered(ctx, 7, BoldFont(19, s), rewardLine_, pill, theme::kWhite);
    }

    // Progress along the bottom edge.
    FillRect(ctx, {0, h - 6 * s, w, 6 * s}, kChrome);
    FillRect(ctx, {0, h - 6 * s, w * played, 6 * s}, theme::kAccent);
}

}  // namespace services
