#pragma once
#include <string_view>

#include "engine/core/object.h"

namespace engine::ui {
class Text;
}

namespace ui {

// A short note on a screen that says what a tap did when nothing else shows it (a page opened
// in another program, an address copied, a screenshot saved). It shows for a few seconds of real
// time, so a paused game does not hold it, and a newer note replaces the one showing.
class StatusNote : public engine::Component {
public:
    float showSeconds = 2.5f;

    // Scene references: the note, hidden between notes, its line and an optional second line.
    engine::GameObject* note = nullptr;
    engine::ui::Text* line = nullptr;
    engine::ui::Text* detail = nullptr;

    void Show(std::string_view text, std::string_view detailText = {});
    bool Showing() const;

protected:
    void Update() override;
    void OnDisable() override;  // a screen closed with its note up opens again without it

private:
    float shownFor_ = 0;
};

}  // namespace ui
