#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/modal_overlay.h"
#include "services/overlay_paint.h"
#include "services/advert_basics.h"

namespace services {

// The stand-in advert: a few seconds of drawn animation over the whole screen, with a countdown
// and a skip button. Skipping (the button or the back key) reports Skipped; playing to the end
// reports Finished. Time runs in real seconds, so a paused game does not freeze the video.
class AdVideoPlayer : public ModalOverlay {
public:
    struct Layout {
        SDL_FRect skip;
        SDL_FPoint countdownCenter;
        float countdownRadius;
        SDL_FRect badge;
    };
    static Layout ComputeLayout(float width, float height);

    AdVideoPlayer() { sortingOrder = 10000; }

    void Play(std::string_view placementId, bool skipsItself, std::function<void(ShowResult)> onResult);
    const std::string& Placement() const { return placement_; }
    float SecondsLeft() const;

    void DrawOverlay(engine::DrawContext& ctx) override;

protected:
    void Update() override;
    void HandleInput(const PointerState& pointer) override;
    void OnDestroy() override;

private:
    void Finish(ShowResult result);
    void DrawScenery(engine::DrawContext& ctx, float w, float h, float s, float t);
    void DrawChrome(engine::DrawContext& ctx, float w, float h, float s);

    std::string placement_;
    bool skipsItself_ = false;
    std::function<void(ShowResult)> onResult_;
    ButtonTracker buttons_;
    TextPainter text_;
    char countdown_[16] = {};
    std::string rewardLine_;
    int rewardLineSeconds_ = -1;
};

}  // namespace services
