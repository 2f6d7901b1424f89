/*
 * Shows localized text in the object's SdfText, choosing font and material for the current
 * language first. ShowText does the font step and then passes the string to SetShownText, and all
 * access to the component goes through textComponent.
 */
#include "foundation/GlyphLocalizeText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/Localization.h"

namespace GlyphVesk {

ENGINE_REGISTER(GlyphLocalizeText, Tamsel::LocalizableBase) {
    type.Field("dontOverride", &GlyphLocalizeText::dontOverride);
    type.Field("fontMaterialType", &GlyphLocalizeText::fontMaterialType);
}

engine::SdfText* GlyphLocalizeText::textComponent() {
    // A found component is cached; while none is found, each call searches again.
    if (!text_) text_ = GetComponent<engine::SdfText>();
    return text_.get();
}

std::string GlyphLocalizeText::GetShownText() {
    engine::SdfText* t = textComponent();
    return t ? t->text : std::string();
}

void GlyphLocalizeText::SetShownText(const std::string& text) {
    engine::SdfText* t = textComponent();
    if (!t) {
        // The flag limits the warning to one per component, however often the text changes.
        if (!warned_)
            engine::Log::Warning("GlyphLocalizeText on '{}' has no SdfText to show its text",
                                 gameObject().name());
        warned_ = true;
        return;
    }
    t->text = text;
}

void GlyphLocalizeText::ShowText(const std::string& text) {
    engine::SdfText* t = textComponent();
    if (t && !dontOverride) {
        // A language without a font list keeps the current font.
        const auto* fonts = Tamsel::Localization::GetLanguageFontData(currentLanguage);
        const size_t kind = static_cast<size_t>(fontMaterialType);
        // The enum value is used as an index, so a language with a shorter font list is left
        // alone.
        if (fonts && kind < fonts->size()) {
            const Tamsel::GlyphLanguageFontData& entry = (*fonts)[kind];
            if (entry.font) t->font = entry.font;
            if (entry.mat) t->SetFontSharedMaterial(entry.mat);
        }
    }
    // Runs without a text component too, so that the warning is given there.
    SetShownText(text);
}

}  // namespace GlyphVesk
