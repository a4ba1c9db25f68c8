#pragma once

namespace engine {
class GameObject;
}

namespace ui {

class ShareUIController;

// The share screen over the game-over screen, and its controller, which receives the picture
// and the clip to share as it opens.
struct SharePanel {
    engine::GameObject* panel = nullptr;
    ShareUIController* controller = nullptr;
};

}  // namespace ui
