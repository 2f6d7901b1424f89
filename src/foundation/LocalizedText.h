#pragma once
// A localized text shown in the plain text component of its own object (added when the
// object has none).

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizableBase.h"

namespace Tamsel {

class LocalizedText : public LocalizableBase {
public:
    engine::Behaviour* maskableGraphic() override { return textComponent(); }
    engine::Text* textComponent();

protected:
    std::string GetShownText() override;
    void SetShownText(const std::string& text) override;

private:
    engine::Ref<engine::Text> text_;
};

}  // namespace Tamsel
