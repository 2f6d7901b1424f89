/*
 * Keeps the index of the chosen text and repaints the whole row from it, on enabling and after
 * each SetSelected or OnClick.
 */
#include "ui/TextSelect.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"
#include "ui/GraphicAlpha.h"

namespace Tamsel {

void TextSelect::SetSelected(int v) {
    value = v;
    Refresh();
}

void TextSelect::OnClick() {
    const int n = static_cast<int>(text.size());
    // An empty row would make the remainder below divide by zero. With three texts, index 2 goes
    // to (2 + 1) % 3 = 0.
    if (n <= 0) return;
    value = (value + 1) % n;
    Refresh();
}

void TextSelect::Refresh() {
    for (size_t i = 0; i < text.size(); ++i)
        SetGraphicAlpha(text[i].get(), static_cast<int>(i) == value ? 1.0f : 0.3f);
}

void TextSelect::OnEnable() {
    Refresh();
}

ENGINE_REGISTER(TextSelect, engine::Behaviour) {
    type.Field("text", &TextSelect::text);
    type.Field("value", &TextSelect::value);
    type.Method("OnClick", &TextSelect::OnClick);
    type.Method("SetSelected", &TextSelect::SetSelected);
}

}  // namespace Tamsel
