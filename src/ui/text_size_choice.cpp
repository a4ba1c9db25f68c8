/*
 * Reads, applies and cycles the saved text size, with any value not in kSizes treated as the
 * first.
 */
#include "ui/text_size_choice.h"

#include <algorithm>
#include <iterator>

#include "engine/store/preferences.h"
#include "engine/system/engine.h"
#include "engine/ui/text.h"

namespace ui {

int TextSizeChoice::Percent() {
    const int kept = engine::Engine::Get().Preferences().GetInt(kKey, kSizes[0]);
    return std::find(std::begin(kSizes), std::end(kSizes), kept) != std::end(kSizes) ? kept : kSizes[0];
}

void TextSizeChoice::Apply() { engine::ui::Text::SetScale(static_cast<float>(Percent()) / 100.0f); }

void TextSizeChoice::ChooseNext() {
    // Percent returns only listed sizes, so the search always succeeds and now + 1 is valid; from
    // 150 it reaches the end and wraps to 100.
    const int* now = std::find(std::begin(kSizes), std::end(kSizes), Percent());
    const int* next = now + 1 == std::end(kSizes) ? std::begin(kSizes) : now + 1;
    engine::Engine::Get().Preferences().SetInt(kKey, *next);
    Apply();
}

}  // namespace ui
