/*
 * Builds interface objects through the runtime: each helper creates an object, adds its canvas or
 * rectangle component and returns that component for further setup.
 */
#include "engine/ui/ui.h"

#include "engine/core/runtime.h"

namespace engine::ui {

Canvas* CreateCanvas(std::string name, int sortingOrder) {
    Canvas* canvas = Runtime::Get().CreateObject(std::move(name))->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

UIRect* CreateWidget(std::string name, Transform& parent) {
    return Runtime::Get().CreateObject(std::move(name), &parent)->AddComponent<UIRect>();
}

}  // namespace engine::ui
