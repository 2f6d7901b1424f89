/*
 * Turns the quoted credits cell into plain text and passes it to a localized text as its argument
 * when the window starts. Close either starts the closing animation or destroys the window
 * directly.
 */
#include "ui/ShowCredits.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TextAsset.h"
#include "engine/reflect/Registry.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"

namespace Tamsel {

// Works in two passes after dropping the opening quote. For the cell "say ""hi""" the first pass
// turns each doubled quote into one, giving say "hi"", and the second drops the last quote,
// leaving say "hi". Halving first is what tells the closing quote from the doubled one before it.
std::string ShowCredits::Unquote(const std::string& cell) {
    std::string s = cell;
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    std::string single;
    for (size_t i = 0; i < s.size(); ++i) {
        single += s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    std::string out;
    for (size_t i = 0; i < single.size(); ++i) {
        const char c = single[i];
        if (c == '"') {
            const bool afterBreak = i > 0 && single[i - 1] == '\n';
            const bool beforeBreak =
                i + 1 < single.size() && (single[i + 1] == '\n' || single[i + 1] == '\r');
            // The cell's closing quote, also when the file has no line break after it.
            const bool last = i + 1 == single.size();
            if (afterBreak || beforeBreak || last) continue;
        }
        out += c;
    }
    return out;
}

void ShowCredits::ApplyText(int a_language) {
    LocalizableBase* target = creditsLocalizable.get();
    if (!target) return;
    target->Apply(a_language, {creditsText ? Unquote(creditsText->text()) : std::string()});
}

void ShowCredits::Close() {
    engine::Animator* a = animator.get();
    // The trigger is used only if the animator can act on it; otherwise the window would stay
    // open, so it is destroyed instead.
    if (a && a->isActiveAndEnabled() && a->HasParameter(CloseTrigger)) {
        a->SetTrigger(CloseTrigger);
        return;
    }
    engine::Object::Destroy(&gameObject());
}

void ShowCredits::Start() {
    ApplyText(GameMode::main ? GameMode::main->language() : 0);
}

ENGINE_REGISTER(ShowCredits, engine::Behaviour) {
    type.Field("animator", &ShowCredits::animator);
    type.Field("creditsLocalizable", &ShowCredits::creditsLocalizable);
    type.Field("creditsText", &ShowCredits::creditsText);
    type.Method("Close", &ShowCredits::Close);
}

}  // namespace Tamsel
