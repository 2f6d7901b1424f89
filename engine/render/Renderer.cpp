/*
 * Tracks the renderers that exist and manages each one's material slots. A parallel flag per slot
 * records whether the material there is the renderer's own: the shared setters clear it, while
 * material(), materials() and SetMaterial() set it. Because of that flag a slot is copied once at
 * most until a shared material is put back.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace engine {
namespace {

// Every renderer that exists; left to the end of the process, as renderers may outlive statics.
std::vector<Renderer*>& Existing() {
    static auto* list = new std::vector<Renderer*>();
    return *list;
}

}  // namespace

Renderer::Renderer() {
    AddKind(kComponentKind);
    std::vector<Renderer*>& list = Existing();
    // Each renderer remembers its place, so the destructor can remove it without a search.
    liveIndex_ = list.size();
    list.push_back(this);
}

Renderer::~Renderer() {
    std::vector<Renderer*>& list = Existing();
    // Fills the gap with the last entry: removing A from [A, B, C] gives [C, B], and C's index
    // becomes 0. When this renderer is itself the last, the two assignments change nothing.
    Renderer* last = list.back();
    list[liveIndex_] = last;
    last->liveIndex_ = liveIndex_;
    list.pop_back();
}

bool Renderer::AnyDrawingOn(uint32_t layerMask) {
    for (Renderer* r : Existing()) {
        // The attachment test comes before layer() is read.
        if (!r->attached() || !(layerMask & (1u << static_cast<uint32_t>(r->layer())))) continue;
        if (r->alive() && r->isActiveAndEnabled() && r->hasContent()) return true;
    }
    return false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // The flags may still be shorter than the materials here; the methods that make copies grow
    // them first.
    if (!instanced_.empty()) instanced_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    if (!instanced_[0]) {
        // The copy replaces the shared material in this slot only, so other renderers keep the one
        // they had.
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        instanced_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    // SetSharedMaterial has just cleared the flag, so it is set afterwards. A null material leaves
    // it false.
    instanced_[0] = materials_[0] != nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (!materials_[i] || instanced_[i]) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->SetName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        instanced_[i] = true;
    }
    return materials_;
}

// Gives null for an index without a slot. The pointer is borrowed and is valid only while
// something still owns the material.
Material* Renderer::MaterialFor(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(materials_.size())) return nullptr;
    return materials_[subMesh].get();
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("materials", &Renderer::materials_);
    type.Field("sortingOrder", &Renderer::sortingOrder_);
}

ENGINE_REGISTER(Renderer, Behaviour) {
    Renderer::Describe(type);
}

}  // namespace engine
