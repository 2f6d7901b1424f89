#pragma once
// A localized text shown in the signed-distance-field text component of its own object
// (never added). Unless told not to, it switches that text to the font its language uses.

#include "engine/core/Object.h"
#include "engine/ui/SdfText.h"
#include "foundation/LanguageCode.h"
#include "foundation/LocalizableBase.h"

namespace GlyphVesk {

class GlyphLocalizeText : public Tamsel::LocalizableBase {
public:
    bool dontOverride = false;
    Tamsel::LanguageFontTypes fontMaterialType = Tamsel::LanguageFontTypes::UI;

    engine::Behaviour* maskableGraphic() override { return textComponent(); }
    // Null when the object has no SdfText.
    engine::SdfText* textComponent();

protected:
    std::string GetShownText() override;
    void SetShownText(const std::string& text) override;
    void ShowText(const std::string& text) override;

private:
    engine::Ref<engine::SdfText> text_;
    bool warned_ = false;
};

}  // namespace GlyphVesk
