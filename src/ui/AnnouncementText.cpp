/*
 * Looks the key up under the preferences' language number, or 0 without preferences, and turns a
 * standard exception from the lookup into the missing text.
 */
#include "ui/AnnouncementText.h"

#include "data/Preferences.h"
#include "foundation/Localization.h"

namespace Tamsel {

std::string AnnouncementText(LocalizationKey key) {
    if (!Localization::hasDictionary()) return Localization::missingText;
    const int language = Preferences::main() ? Preferences::main()->language : 0;
    try {
        return Localization::GetText(key, language).text;
    } catch (const std::exception&) {
        return Localization::missingText;
    }
}

}  // namespace Tamsel
