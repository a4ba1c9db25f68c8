/*
 * Finds a level's button by its name in the scene, level 3 as "Level3" under its world's "Sheet";
 * a missing step on the way gives null.
 */
#include "ui/level_panels.h"

#include <string>

#include "engine/core/object.h"
#include "progression/level_table.h"

namespace ui {

engine::GameObject* LevelPanels::LevelRow(int level) const {
    engine::GameObject* world = level <= progression::kLevelsPerWorld ? world1 : world2;
    const engine::Transform* sheet = world ? world->transform.Find("Sheet") : nullptr;
    const engine::Transform* row = sheet ? sheet->Find("Level" + std::to_string(level)) : nullptr;
    return row ? row->gameObject() : nullptr;
}

}  // namespace ui
