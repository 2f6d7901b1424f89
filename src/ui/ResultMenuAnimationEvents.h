#pragma once
// Sits beside an animator of the result screen and passes the clips' events on to whoever
// registered for them; an event nobody registered for does nothing.

#include <functional>

#include "engine/core/Component.h"

namespace Tamsel {

class ResultMenuAnimationEvents : public engine::Behaviour {
public:
    using DelegateEventSpectra = std::function<void(int)>;
    using DelegateEventAbilityPiece = std::function<void(int)>;

    DelegateEventSpectra m_onEventSpectra;
    DelegateEventAbilityPiece m_onEventAbilityPiece;

    void OnEventSpectra(int count);
    void OnEventAbilityPiece(int count);
};

}  // namespace Tamsel
