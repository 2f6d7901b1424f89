#pragma once
// A development aid for the sandbox stages: applies one palette asset when the scene starts,
// standing in for the timed stage's palette driving, so stage objects show their map colours.

#include <memory>

#include "engine/core/Component.h"

namespace Tamsel {

class PaletteAsset;

class SandboxPalette : public engine::Behaviour {
public:
    std::shared_ptr<PaletteAsset> palette;  // none: the error palette

    void Start() override;
};

}  // namespace Tamsel
