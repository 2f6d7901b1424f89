#pragma once
// A page the sequence never shows: it only holds the screen's exit choice, which stays at its
// defaults (no restart, no other stage), so the screen leaves for the stage select.

#include <optional>

#include "game/GameSelection.h"
#include "ui/ResultPage.h"

namespace Tamsel {

class ResultPageRestart : public ResultPage {
public:
    bool toRestart = false;
    std::optional<GameSelection> toStartAnother;

    bool IsSkip() override { return true; }
    engine::Routine MainRoutine() override;
};

}  // namespace Tamsel
