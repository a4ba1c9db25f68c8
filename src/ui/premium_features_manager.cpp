#include "ui/premium_features_manager.h"

#include "engine/core/single_instance.h"

namespace ui {

void PremiumFeaturesManager::Awake() { engine::ClaimSingleInstance(instance_, this, /*destroyAtOnce=*/false); }

void PremiumFeaturesManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace ui
