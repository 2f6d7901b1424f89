/*
 * The aroundShown_ flag pairs the calls: only the first enabling sends true, and destruction sends
 * false only after that.
 */
#include "ui/NavigatedMenuBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

void NavigatedMenuBehaviour::OnEnable() {
    if (aroundShown_) return;
    aroundShown_ = true;
    SetAroundStatus(true);
}

void NavigatedMenuBehaviour::OnDestroy() {
    if (aroundShown_) SetAroundStatus(false);
}

ENGINE_REGISTER(NavigatedMenuBehaviour, engine::Behaviour) {
    type.Method("Close", &NavigatedMenuBehaviour::Close);
}

}  // namespace Tamsel
