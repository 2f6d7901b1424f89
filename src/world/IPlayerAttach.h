#pragma once
// What the player creature anchors to and lets go of: stage objects and plant segments.

namespace Tamsel {

class PlayerBehaviour;

class IPlayerAttach {
public:
    virtual ~IPlayerAttach() = default;
    virtual void OnPlayerAttached(PlayerBehaviour* player) = 0;
    virtual void OnPlayerDetached(PlayerBehaviour* player) = 0;
};

}  // namespace Tamsel
