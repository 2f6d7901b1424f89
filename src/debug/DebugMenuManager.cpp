/*
 * Enters the developer menu's classes in the registry, each under the base it is registered with.
 * The pages name DebugMenuPage as their base, so that entry must stay in step with the class
 * hierarchy in the header.
 */
#include "debug/DebugMenuManager.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DebugMenuManager, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuInteractableWithGameMode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuCurrencySlider, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuPage, engine::Behaviour) {
    // The pointer names a virtual method, so a call through it runs the override of the object's
    // own class. A page that overrides it needs no different pointer here.
    type.Method("OnDefaultActivation", &DebugMenuPage::OnDefaultActivation);
}
ENGINE_REGISTER(DebugMenuTopPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuStageSelectPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuInfiniteStageSelectPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuCharacterSelectPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuPaletteSelectPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuInventoryPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuProgressPage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuSpicePage, DebugMenuPage) {}
ENGINE_REGISTER(DebugMenuStageNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuInfiniteStageNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuCharacterNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuPaletteNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuInventoryNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuProgressNode, engine::Behaviour) {}
ENGINE_REGISTER(DebugMenuSpiceNode, engine::Behaviour) {}

}  // namespace Tamsel
