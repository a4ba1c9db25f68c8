#pragma once
// Everything a screen is built from.
#include <string>

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

// A new top-level canvas object.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
// A new object with a rectangle under `parent` (a canvas or another widget), centred at first.
UIRect* CreateWidget(std::string name, Transform& parent);

}  // namespace engine::ui
