/*
 * Builds the widgets in layers: Widget creates and places a rect, Label and Pill put text or a
 * rounded face on one, and MakeButton joins all three with a click handler. MenuButton adds a
 * caption to such a button and then lays out its whole row again, finding the parts by their child
 * names "Label" and "Caption". Backdrop and OverlaySheet make the layers that screens fill and
 * show or hide.
 */
#include "scenes/screen_widgets.h"

#include <algorithm>
#include <utility>

#include "scenes/palette.h"
#include "ui/ui_manager.h"
#include "engine/text/catalogue.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using namespace engine::ui;
namespace pal = palette;

UIRect* Widget(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
    UIRect* r = CreateWidget(name, parent);
    r->Place(anchor, size, offset);
    return r;
}

Text* Label(const char* name, Transform& parent, const char* text, float fontSize, Color color, Vec2 anchor,
            Vec2 size, Vec2 offset) {
    UIRect* r = Widget(name, parent, anchor, size, offset);
    auto* t = r->gameObject()->AddComponent<Text>();
    // The English text is the lookup key, translated once as the widget is built.
    t->SetText(engine::Tr(text));
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

Panel* Pill(UIRect* r, Color color, float radius) {
    auto* p = r->gameObject()->AddComponent<Panel>();
    p->color = color;
    p->cornerRadius = radius;
    return p;
}

GameObject* MakeButton(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, const char* label,
                       float fontSize, Color face, Color ink, ui::UIManager* flow, std::function<void()> handler) {
    UIRect* r = Widget(name, parent, anchor, size, offset);
    // Half the height as radius makes the ends full semicircles.
    Panel* p = Pill(r, face, size.y * 0.5f);
    p->shadow = face.a > 0.99f;  // a see-through face would show its own shadow
    Label("Label", r->transform(), label, fontSize, ink, kCentre, size);
    auto* button = r->gameObject()->AddComponent<Button>();
    // A null flow only silences the click. The handler must not be empty, as calling an empty
    // std::function throws.
    button->onClick.Subscribe(button, [flow, handler = std::move(handler)] {
        if (flow) flow->ButtonClickSound();
        handler();
    });
    return r->gameObject();
}

namespace {

// The menu row's spacing: as wide as this while the row has room, the buttons a little smaller
// than their share, so their captions never touch.
constexpr float kMenuPitch = 104, kMenuCaptionRoom = 18;

// Expects at least one child, each a button with a UIRect and a Panel. In a row 520 wide, four
// buttons keep the pitch of 104 and size 66, at x -156, -52, 52 and 156; eight get a pitch of 65
// and shrink to 47.
void SpaceMenuRow(UIRect& row) {
    const auto& buttons = row.transform().Children();
    const float n = static_cast<float>(buttons.size());
    const float pitch = std::min(kMenuPitch, row.size.x / n);
    const float size = std::min(kMenuButtonSize, pitch - kMenuCaptionRoom);
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* r = buttons[i]->gameObject()->GetComponent<UIRect>();
        r->size = {size, size};
        r->offset.x = (static_cast<float>(i) - (n - 1) * 0.5f) * pitch;
        r->gameObject()->GetComponent<Panel>()->cornerRadius = size * 0.5f;
        if (Transform* label = buttons[i]->Find("Label")) {
            label->gameObject()->GetComponent<UIRect>()->size = {size, size};
            // Replaces the font size given at creation: a full 66 button gets 29.7, not 34.
            label->gameObject()->GetComponent<Text>()->fontSize = size * 0.45f;
        }
        if (Transform* caption = buttons[i]->Find("Caption")) {
            caption->gameObject()->GetComponent<UIRect>()->size.x = pitch + 8;
            caption->gameObject()->GetComponent<Text>()->fontSize = pitch >= 96 ? 16 : 14;
        }
    }
}

}  // namespace

GameObject* MenuButton(const char* name, UIRect& row, const char* symbol, const char* caption, ui::UIManager* flow,
                       std::function<void()> handler) {
    GameObject* b = MakeButton(name, row.transform(), {0.5f, 1}, {kMenuButtonSize, kMenuButtonSize}, {0, 0}, symbol, 34,
                               pal::kPanelLight, pal::kInk, flow, std::move(handler));
    // With the pivot on the top edge, a shrinking button keeps its top in line and gives way from
    // below.
    b->GetComponent<UIRect>()->pivot = {0.5f, 1};
    b->transform.Find("Label")->gameObject()->GetComponent<Text>()->fontFace = kSymbolFace;
    Label("Caption", b->transform, caption, 16, pal::kWhite, kBottom, {120, kMenuCaptionHeight},
          {0, -(kMenuRowHeight - kMenuButtonSize)});
    // Comes last, since the spacing also resizes the new button's caption.
    SpaceMenuRow(row);
    return b;
}

GameObject* Backdrop(const char* name, Transform& canvas, Color color) {
    UIRect* r = CreateWidget(name, canvas);
    r->Stretch();
    auto* dim = r->gameObject()->AddComponent<Image>();
    dim->color = color;
    dim->blocksPointer = true;
    return r->gameObject();
}

Overlay OverlaySheet(const char* name, Transform& canvas, Vec2 sheetSize) {
    Overlay overlay;
    overlay.backdrop = Backdrop(name, canvas, pal::kDim);
    // A child of the backdrop, so switching the backdrop off hides the sheet too.
    overlay.sheet = Widget("Sheet", overlay.backdrop->transform, kCentre, sheetSize);
    Pill(overlay.sheet, pal::kPanelLight, 36)->shadow = true;
    return overlay;
}

}  // namespace scenes
