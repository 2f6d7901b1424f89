#pragma once
// A page of the developer menu: what it does when the menu opens on it.

namespace Tamsel {

class IDebugMenuPage {
public:
    virtual ~IDebugMenuPage() = default;
    virtual void OnDefaultActivation() = 0;
};

}  // namespace Tamsel
