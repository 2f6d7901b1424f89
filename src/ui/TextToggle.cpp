/*
 * Holds one flag and derives both texts' alpha from it in Refresh, so SetIsOn and OnClick change
 * the flag first and repaint afterwards.
 */
#include "ui/TextToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/LocalizableBase.h"
#include "ui/GraphicAlpha.h"

namespace Tamsel {

void TextToggle::SetIsOn(bool on) {
    value = on;
    Refresh();
}

void TextToggle::OnClick() {
    value = !value;
    Refresh();
}

void TextToggle::Refresh() {
    // Either text may be unset; the other is still painted. Both lines test the same flag with the
    // values swapped.
    if (LocalizableBase* t = onText.get()) SetGraphicAlpha(t->maskableGraphic(), value ? 1.0f : 0.3f);
    if (LocalizableBase* t = offText.get()) SetGraphicAlpha(t->maskableGraphic(), value ? 0.3f : 1.0f);
}

void TextToggle::OnEnable() {
    Refresh();
}

ENGINE_REGISTER(TextToggle, engine::Behaviour) {
    type.Field("onText", &TextToggle::onText);
    type.Field("offText", &TextToggle::offText);
    type.Field("value", &TextToggle::value);
    type.Method("OnClick", &TextToggle::OnClick);
}

}  // namespace Tamsel
