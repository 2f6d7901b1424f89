#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; under a non-uniform scale the larger of the x and y scales sets its radius.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Describe(TypeBuilder<CircleCollider2D>& type);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
