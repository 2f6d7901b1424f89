#pragma once
// Base of everything a camera draws. A renderer has shared materials (one per sub-mesh);
// material() takes a private copy once, explicitly, so per-object values never reach the
// shared one. Visibility is worked out once per frame against every enabled camera.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"

namespace engine {

class Camera;
class Material;
class DrawList;

class Renderer : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Renderer, kKindRenderer)
    Renderer();
    ~Renderer() override;

    // Whether an enabled renderer of an active object on one of the mask's layers has something
    // to draw (a camera of those layers then has work). Looks only at renderers that exist.
    static bool AnyDrawingOn(uint32_t layerMask);

    // The first shared material (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material; the renderer no longer has a private instance of it.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // The renderer's own copy of its first material, made on the first call; later calls
    // return the same copy.
    std::shared_ptr<Material> material();
    // Uses `m` as this renderer's own material (no copy is made).
    void SetMaterial(std::shared_ptr<Material> m);
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();
    bool hasMaterialInstance() const { return instanced_.size() > 0 && instanced_[0]; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }

    // Seen by at least one camera in the last visibility pass.
    bool isVisible() const { return visible_; }
    // World-space bounds.
    virtual Bounds bounds() const = 0;
    // False while there is nothing to draw (no sprite, no mesh).
    virtual bool hasContent() const = 0;
    // Adds what this renderer draws for a camera.
    virtual void CollectDraws(DrawList& list, int hierarchyOrder) = 0;

    static void Describe(TypeBuilder<Renderer>& type);

protected:
    // The material a sub-mesh draws with (the last one covers extra sub-meshes of sprites).
    Material* MaterialFor(int subMesh) const;
    std::vector<std::shared_ptr<Material>> materials_;

private:
    friend class RenderPipeline;
    std::vector<bool> instanced_;
    int sortingOrder_ = 0;
    bool visible_ = false;
    uint64_t seenFrame_ = 0;
    Bounds cachedBounds_;
    size_t liveIndex_ = 0;  // place in the list of existing renderers
};

}  // namespace engine
