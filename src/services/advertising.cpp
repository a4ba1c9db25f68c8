/*
 * Offers rewarded videos on top of Advertisement and turns each result into one of three events.
 */
#include "services/advertising.h"

#include "engine/system/engine.h"
#include "services/advertisement.h"
#include "services/mobile_services.h"

namespace services {

bool Advertising::IsRewardedAdReady() {
    return MobileServices::IsInitialized() && Advertisement::IsReady(Advertisement::kRewardedPlacement);
}

void Advertising::ShowRewardedAd() {
    if (!MobileServices::IsInitialized()) {
        if (engine::Engine::Exists())
            engine::Engine::Get().LogWarning("Advertising: the mobile services are not initialized; no rewarded ad shown");
        // Listeners hear this before ShowRewardedAd returns, as they also do when
        // Advertisement::Show refuses the video.
        RewardedAdFailed.Raise(kAdNetwork, kDefaultLocation);
        return;
    }
    ShowOptions options;
    // Captures nothing, because the events and names it uses are static; it can therefore run long
    // after this call has returned. The result matches one branch, so one event is raised.
    options.resultCallback = [](ShowResult result) {
        const std::string network = kAdNetwork, location = kDefaultLocation;
        if (result == ShowResult::Finished) RewardedAdCompleted.Raise(network, location);
        if (result == ShowResult::Skipped) RewardedAdSkipped.Raise(network, location);
        if (result == ShowResult::Failed) RewardedAdFailed.Raise(network, location);
    };
    Advertisement::Show(Advertisement::kRewardedPlacement, std::move(options));
}

}  // namespace services
