#pragma once
// Base of most game components: a planar view of the scene object's transform. `position`
// is the world x and y (writing puts the object at depth 0), `rotation` the world turn about
// the viewing axis in degrees, counter-clockwise. The maths layer measures angles clockwise
// from +Y in radians, so a component's maths angle is -rotation x pi/180; `up` and `right`
// come from the shared sine table.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "foundation/IDynamicTransformable.h"

namespace Tamsel {

class Behaviour2D : public engine::Behaviour, public IDynamicTransformable {
public:
    // Overriding these also changes what the pose interfaces report.
    engine::Vector2 position() const override;
    virtual void SetPosition(engine::Vector2 position);
    float rotation() const override;
    // The world Euler angles become (0, 0, degrees): turns about the other axes are cleared.
    virtual void SetRotation(float degrees);
    bool isDynamic() const override { return true; }

    engine::Vector2 up() const final;
    engine::Vector2 right() const final;
    // Turn so that up (or right) points along `direction`, through SetRotation.
    void SetUp(engine::Vector2 direction);
    void SetRight(engine::Vector2 direction);

    // Adds a component to this component's scene object.
    template <class T>
    T* AddComponent() {
        return gameObject().AddComponent<T>();
    }
};

}  // namespace Tamsel
