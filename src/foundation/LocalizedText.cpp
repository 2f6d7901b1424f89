/*
 * Routes reading and writing of the shown string through one reference to the text component,
 * filled on first use.
 */
#include "foundation/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(LocalizedText, LocalizableBase) {}

engine::Text* LocalizedText::textComponent() {
    if (!text_) {
        engine::Text* t = GetComponent<engine::Text>();
        // A component already on the object is taken first, keeping its own settings.
        text_ = t ? t : gameObject().AddComponent<engine::Text>();
    }
    return text_.get();
}

std::string LocalizedText::GetShownText() {
    return textComponent()->text;
}

void LocalizedText::SetShownText(const std::string& text) {
    textComponent()->text = text;
}

}  // namespace Tamsel
