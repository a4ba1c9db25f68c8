#pragma once
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace ui {

// The wallet's balance in a small counter, on the start screen and in play.
class CoinCounter : public engine::Component {
public:
    engine::ui::Text* text = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Show(int coins);
};

}  // namespace ui
