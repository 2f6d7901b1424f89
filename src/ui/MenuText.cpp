/*
 * Both setters ignore a null text and read the language afresh on each call.
 */
#include "ui/MenuText.h"

#include <string>

#include "data/Preferences.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Localization.h"

namespace Tamsel {

int MenuText::Language() {
    const Preferences* p = Preferences::main();
    return p ? p->language : 0;
}

void MenuText::ShowKey(LocalizableBase* text, LocalizationKey key) {
    if (!text) return;
    // The key is stored before the language check, so a skipped text already holds it for a later
    // Apply.
    text->SetKey(key);
    const int language = Language();
    if (key != LocalizationKey::None && !Localization::CheckLanguage(language)) return;
    text->Apply(language, {});
}

void MenuText::ShowNumber(LocalizableBase* text, int number) {
    if (!text) return;
    const int language = Language();
    // A text without a key skips the check and takes the number in any language.
    if (text->key() != LocalizationKey::None && !Localization::CheckLanguage(language)) return;
    text->Apply(language, {std::to_string(number)});
}

}  // namespace Tamsel
