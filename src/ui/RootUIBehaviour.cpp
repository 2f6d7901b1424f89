/*
 * Keeps the title scene's UI root reachable through its own static main and opens the
 * outdated-game notice from the registry's template.
 */
#include "ui/RootUIBehaviour.h"

#include "data/AssetList.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

namespace Tamsel {

void RootUIBehaviour::Awake() {
    UIBehaviour::Awake();
    // The base Awake may have ended this object; then it must not become main.
    if (!alive()) return;
    main = Utility::EnsureInstance(main, this);
}

void RootUIBehaviour::ShowVersionWarning() {
    // Without a registry or template only an error is logged.
    if (!AssetList::main || !AssetList::main->updateWarningMenuTemplate) {
        engine::Log::Error("The registry has no updateWarningMenuTemplate; the version warning cannot show");
        return;
    }
    engine::Instantiate(*AssetList::main->updateWarningMenuTemplate);
}

ENGINE_REGISTER(RootUIBehaviour, UIBehaviour) {
    type.Method("ShowVersionWarning", &RootUIBehaviour::ShowVersionWarning);
}

}  // namespace Tamsel
