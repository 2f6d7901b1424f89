#pragma once
// The texts of the presentation menus: a key shown in the player's language, or a number as
// the first replacement text. A language the dictionary cannot show leaves keyed texts as
// they are rather than ending the presentation that sets them.

#include "foundation/LocalizationKey.h"

namespace Tamsel {

class LocalizableBase;

class MenuText {
public:
    // The preferences' language (0 without preferences).
    static int Language();
    static void ShowKey(LocalizableBase* text, LocalizationKey key);
    static void ShowNumber(LocalizableBase* text, int number);
};

}  // namespace Tamsel
