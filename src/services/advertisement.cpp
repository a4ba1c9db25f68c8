/*
 * Decides whether a video may be shown and, if so, hands it to the player held by ServiceHost. A
 * refused request gets Failed through its callback before Show returns; an accepted one passes its
 * callback on to the player. The static mode is the only state kept here.
 */
#include "services/advertisement.h"

#include <string>
#include <utility>

#include "engine/system/engine.h"
#include "services/ad_video_player.h"
#include "services/service_host.h"

namespace services {
namespace {

// One table serves both directions, so a name that parses also prints back the same. Matching is
// exact: "Ready" is not accepted.
constexpr struct {
    AdsMode mode;
    const char* name;
} kModeNames[] = {{AdsMode::Ready, "ready"}, {AdsMode::None, "none"}, {AdsMode::Fail, "fail"}, {AdsMode::Skip, "skip"}};

// Takes the callback out of the caller's options before calling it. The engine check is needed
// because a missing engine is itself one of the reasons for failing.
void Fail(ShowOptions& options, std::string_view why) {
    if (engine::Engine::Exists()) engine::Engine::Get().LogWarning(std::string("Advertisement: ") + std::string(why));
    if (auto callback = std::exchange(options.resultCallback, {})) callback(ShowResult::Failed);
}

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    for (const auto& entry : kModeNames)
        if (text == entry.name) return entry.mode;
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    for (const auto& entry : kModeNames)
        if (entry.mode == mode) return entry.name;
    // Reached only by a value that is not in the table.
    return "ready";
}

bool Advertisement::IsKnownPlacement(std::string_view placementId) {
    return placementId == kDefaultPlacement || placementId == kRewardedPlacement;
}

bool Advertisement::IsReady(std::string_view placementId) {
    // Fail mode still counts as ready, so that failure appears only once Show is called.
    return IsKnownPlacement(placementId) && mode_ != AdsMode::None;
}

bool Advertisement::IsShowing() {
    ServiceHost* host = ServiceHost::Find();
    return host && host->Video().IsOpen();
}

void Advertisement::Show(std::string_view placementId, ShowOptions options) {
    if (!engine::Engine::Exists()) return Fail(options, "no engine to show a video in");
    // Tested before readiness because IsReady is also false for an unknown name, and the warning
    // would then give the wrong reason.
    if (!IsKnownPlacement(placementId)) return Fail(options, "no placement named \"" + std::string(placementId) + "\"");
    if (!IsReady(placementId)) return Fail(options, "no video ready for \"" + std::string(placementId) + "\"");
    if (mode_ == AdsMode::Fail) return Fail(options, "the video for \"" + std::string(placementId) + "\" failed to play");
    if (IsShowing()) return Fail(options, "a video is already showing");
    ServiceHost::Get().Video().Play(placementId, mode_ == AdsMode::Skip, std::move(options.resultCallback));
}

}  // namespace services
