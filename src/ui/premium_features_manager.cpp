#include "ui/premium_features_manager.h"


namespace ui {

}  // namespace ui
