#pragma once
#include "engine/core/single_instance.h"

namespace ui {

// The switch for the service extras: the leaderboard button and the share screen after a game.
class PremiumFeaturesManager : public engine::SingleInstance<PremiumFeaturesManager, engine::CopyRemoval::EndOfFrame> {
public:
    bool enablePremiumFeatures = true;

protected:

private:
};

}  // namespace ui
