#pragma once
#include "engine/core/object.h"

namespace ui {

// The switch for the service extras: the leaderboard button and the share screen after a game.
class PremiumFeaturesManager : public engine::Component {
public:
    static PremiumFeaturesManager* Instance() { return instance_; }
    bool enablePremiumFeatures = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline PremiumFeaturesManager* instance_ = nullptr;
};

}  // namespace ui
