#pragma once
#include "engine/render/sprite.h"

namespace scenes {

// Pictures of the reward screen and the shop, drawn in code, one unit across.
struct RewardPictures {
    engine::Sprite giftBox;   // a wrapped box with a ribbon and a bow
    engine::Sprite sunburst;  // soft rays round a glow
    engine::Sprite coin;      // a gold coin with a star
    RewardPictures();
};

const RewardPictures& GetRewardPictures();

}  // namespace scenes
