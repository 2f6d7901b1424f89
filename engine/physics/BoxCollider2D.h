/*
 * A rectangle collider whose size is in local units, before offset and scale; changes must go
 * through SetSize to reach the fixtures.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

    static void Describe(TypeBuilder<BoxCollider2D>& type);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
