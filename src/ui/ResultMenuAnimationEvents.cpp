/*
 * Forwards an animation clip's two kinds of event, with their counts, to callbacks that other code
 * assigns; the methods are registered by name so that they can be found through reflection.
 */
#include "ui/ResultMenuAnimationEvents.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

void ResultMenuAnimationEvents::OnEventSpectra(int count) {
    if (m_onEventSpectra) m_onEventSpectra(count);
}

void ResultMenuAnimationEvents::OnEventAbilityPiece(int count) {
    if (m_onEventAbilityPiece) m_onEventAbilityPiece(count);
}

ENGINE_REGISTER(ResultMenuAnimationEvents, engine::Behaviour) {
    type.Method("OnEventSpectra", &ResultMenuAnimationEvents::OnEventSpectra);
    type.Method("OnEventAbilityPiece", &ResultMenuAnimationEvents::OnEventAbilityPiece);
}

}  // namespace Tamsel
