#pragma once
// A panel inside the scene's canvas, open exactly while its object is active. Opening and
// closing through isOpen act only on a change: the object is switched first, then OnOpen or
// OnClose runs. Activating the object some other way runs neither.

#include "engine/core/Component.h"

namespace Tamsel {

// The mark on UIBehaviour fields whose panels the canvas activates once at creation.
struct SubMenuAttribute {
    static constexpr const char* name = "SubMenu";
};

class SubMenuComponent : public engine::Behaviour {
public:
    bool isOpen() const;
    void SetIsOpen(bool open);

    virtual void OnOpen() {}
    virtual void OnClose() {}
};

}  // namespace Tamsel
