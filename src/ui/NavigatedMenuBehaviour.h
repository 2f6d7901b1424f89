#pragma once
// An overlay menu made from a template by the HUD host, one at a time. When it first becomes
// active it tells the HUD to hide the parts around it (SetAroundStatus(true)); when it is
// destroyed it shows them again. Close() starts its end: most menus set the animation
// trigger "Close" and are destroyed by AnimStateEndDestroy when the closing state has played.
// Subclasses that override OnEnable or OnDestroy call the base first.

#include "engine/core/Component.h"

namespace Tamsel {

class NavigatedMenuBehaviour : public engine::Behaviour {
public:
    static constexpr const char* CloseTrigger = "Close";

    virtual void Close() = 0;
    virtual void SetAroundStatus(bool a_open) = 0;
    virtual bool isFading() const { return false; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    bool aroundShown_ = false;
};

}  // namespace Tamsel
