#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace ui {

// A short note for an earn-coins video that was not watched to its end.
struct VideoNote {
    engine::GameObject* note = nullptr;
    engine::ui::Text* text = nullptr;
};

}  // namespace ui
