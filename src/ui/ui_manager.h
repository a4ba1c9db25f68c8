#pragma once
#include "engine/object.h"

namespace ui {

// The screen flow.
class UIManager : public engine::Component {
public:
    // One continue may still be offered in this game; set by the start screen's play button.
    static inline bool canShowRewardAndRecoverBtn = false;
};

}  // namespace ui
