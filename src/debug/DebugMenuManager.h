#pragma once
// The developer menu's classes. The menu itself lives outside the game: these are the
// registered names that scenes and templates made for it can carry, without behaviour here.

#include "debug/IDebugMenuPage.h"
#include "engine/core/Component.h"

namespace Tamsel {

class DebugMenuManager : public engine::Behaviour {};
class DebugMenuInteractableWithGameMode : public engine::Behaviour {};
class DebugMenuCurrencySlider : public engine::Behaviour {};

// The pages: opening one does nothing in the game.
class DebugMenuPage : public engine::Behaviour, public IDebugMenuPage {
public:
    void OnDefaultActivation() override {}
};
class DebugMenuTopPage : public DebugMenuPage {};
class DebugMenuStageSelectPage : public DebugMenuPage {};
class DebugMenuInfiniteStageSelectPage : public DebugMenuPage {};
class DebugMenuCharacterSelectPage : public DebugMenuPage {};
class DebugMenuPaletteSelectPage : public DebugMenuPage {};
class DebugMenuInventoryPage : public DebugMenuPage {};
class DebugMenuProgressPage : public DebugMenuPage {};
class DebugMenuSpicePage : public DebugMenuPage {};

// The pages' entries.
class DebugMenuStageNode : public engine::Behaviour {};
class DebugMenuInfiniteStageNode : public engine::Behaviour {};
class DebugMenuCharacterNode : public engine::Behaviour {};
class DebugMenuPaletteNode : public engine::Behaviour {};
class DebugMenuInventoryNode : public engine::Behaviour {};
class DebugMenuProgressNode : public engine::Behaviour {};
class DebugMenuSpiceNode : public engine::Behaviour {};

}  // namespace Tamsel
