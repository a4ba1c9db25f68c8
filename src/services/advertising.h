#pragma once
#include <string>

#include "engine/core/event.h"

namespace services {

// The advertising module of the mobile-services package: rewarded videos with a completion
// notification. Its videos come from the placement service (Advertisement, "rewardedVideo"),
// and only the videos shown through this module raise its notifications. It needs the mobile
// services to be initialised first (MobileServices::Initialize).
class Advertising {
public:
    static constexpr const char* kAdNetwork = "LocalVideo";
    static constexpr const char* kDefaultLocation = "Default";

    // Raised with (ad network, location) when a video shown by ShowRewardedAd was watched to the end.
    static inline engine::Event<const std::string&, const std::string&> RewardedAdCompleted;
    // Raised with (ad network, location) when it was skipped instead.
    static inline engine::Event<const std::string&, const std::string&> RewardedAdSkipped;
    // Raised with (ad network, location) when it could not be shown or failed to play.
    static inline engine::Event<const std::string&, const std::string&> RewardedAdFailed;

    static bool IsRewardedAdReady();
    static void ShowRewardedAd();
};

}  // namespace services
