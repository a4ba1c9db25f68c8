#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "services/advert_basics.h"

namespace services {

// How the stand-in advert network behaves, for play-testing the advert paths:
// Ready: videos are ready and play to the end unless skipped; None: no video is ever ready;
// Fail: videos are ready but fail at once when shown; Skip: videos skip themselves partway.
enum class AdsMode { Ready, None, Fail, Skip };

// "ready", "none", "fail" or "skip" (the command line's --ads); nothing for anything else.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// The placement-based video advert service. A shown video covers the screen, counts down, can be
// skipped, and reports exactly one result to the options' callback: at once when it cannot be
// shown, otherwise when it ends. Results are not reported if the engine shuts down mid-video.
class Advertisement {
public:
    static constexpr const char* kDefaultPlacement = advert::kDefaultPlacement;
    static constexpr const char* kRewardedPlacement = advert::kRewardedPlacement;
    static constexpr float kVideoSeconds = advert::kVideoSeconds;
    static constexpr float kSelfSkipSeconds = advert::kSelfSkipSeconds;

    static void SetMode(AdsMode mode) { mode_ = mode; }
    static AdsMode Mode() { return mode_; }

    static bool IsKnownPlacement(std::string_view placementId);
    static bool IsReady() { return IsReady(kDefaultPlacement); }
    static bool IsReady(std::string_view placementId);
    static bool IsShowing();

    static void Show(ShowOptions options) { Show(kDefaultPlacement, std::move(options)); }
    static void Show(std::string_view placementId, ShowOptions options);

private:
    static inline AdsMode mode_ = AdsMode::Ready;
};

}  // namespace services
