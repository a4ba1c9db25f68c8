#pragma once

namespace services {

// How a shown video ended, as the advert service reports it.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// What the advert service and its stand-in video player both know.
namespace advert {
inline constexpr const char* kDefaultPlacement = "video";
inline constexpr const char* kRewardedPlacement = "rewardedVideo";
inline constexpr float kVideoSeconds = 5.0f;     // real seconds, whatever the game's time scale
inline constexpr float kSelfSkipSeconds = 2.0f;  // when a video skips itself in AdsMode::Skip
}  // namespace advert

}  // namespace services
