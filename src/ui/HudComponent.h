#pragma once
// The in-stage HUD and the host of its one-at-a-time menus.
// Stand-in: remembers whether the pause menu is open; the menus come with the HUD work.

#include "engine/core/Component.h"

namespace Tamsel {

class HudComponent : public engine::Behaviour {
public:
    // Closes the pause menu when it is open, else opens it.
    void OnGamePause();

    bool pauseMenuOpen() const { return pauseMenuOpenValue; }
    int pauseRequests() const { return pauseRequestsValue; }

private:
    bool pauseMenuOpenValue = false;
    int pauseRequestsValue = 0;
};

}  // namespace Tamsel
