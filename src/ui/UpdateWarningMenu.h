#pragma once
// The notice of an outdated game: its close button fades the screen out and quits. It runs
// in real time, since the game may be paused while it shows.

#include "engine/core/Routine.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace Tamsel {

class UpdateWarningMenu : public NavigatedMenuBehaviour {
public:
    static constexpr float FadeDuration = 1.0f;
    static constexpr float QuitDelay = 1.5f;

    bool isClosing = false;

    // Once: fade out, wait, quit; a repeated close is ignored.
    void Close() override;
    void SetAroundStatus(bool /*a_open*/) override {}

private:
    engine::Routine CloseRoutine();
};

}  // namespace Tamsel
