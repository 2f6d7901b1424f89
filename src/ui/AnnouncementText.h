#pragma once
// What the announcement panels and the spice dialog show of a key: its text in the
// preferences' language, "???" when it has none (or no dictionary is loaded).

#include <string>

#include "foundation/LocalizationKey.h"

namespace Tamsel {

std::string AnnouncementText(LocalizationKey key);

}  // namespace Tamsel
