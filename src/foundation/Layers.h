#pragma once
// Collider and render layer numbers. A layer mask is 1 shifted left by the layer.

namespace Tamsel {

struct Layers {
    static constexpr int BaseLayer = 8;  // first game layer
    static constexpr int Player = 8;
    static constexpr int Plant = 9;  // plant segments, plant colliders
    static constexpr int Rock = 10;
    static constexpr int Trigger = 11;      // trigger objects
    static constexpr int Object = 12;       // stage objects, pickups
    static constexpr int Entity = 13;       // pooled entities
    static constexpr int Renderables = 30;  // render layer of generated meshes (pollen)
    static constexpr int Background = 31;   // render layer of backgrounds
};

}  // namespace Tamsel
