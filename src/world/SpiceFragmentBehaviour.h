#pragma once
// A spice fragment: a pooled pickup that adds to an ability's fragments.
// Stand-in: only the entity class the game mode's pools are typed on.

#include "world/EntityBehaviour.h"

namespace Tamsel {

class SpiceFragmentBehaviour : public EntityBehaviour {};

// A possible fragment drop at a world point, asked for by enemies and stage events.
// Stand-in: drops nothing; its settings and the drop come with the fragment work.
class SpiceFragmentDrop {
public:
    void Spawn(engine::Vector2) {}
};

}  // namespace Tamsel
