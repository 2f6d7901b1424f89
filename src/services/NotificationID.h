#pragma once
// Ids of the game's local notices.

namespace Tamsel {

enum class NotificationID : int { ColorCatcherRestore = 1000 };

}  // namespace Tamsel
