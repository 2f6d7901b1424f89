/*
 * Moves entities into and out of play through pools, and gives entities without a pool the same
 * life cycle. PutIntoPlay ends in InitEntity and TakeOutOfPlay calls CleanupEntity; without a
 * pool, Start and OnDestroy make these calls instead. DestroyEntity is the way out for both kinds,
 * returning a pooled entity and destroying any other. CreatePoolFor lets the component class in a
 * template choose the pool, and dynamic entities also leave play once they are too far from the
 * camera.
 */
#include "world/EntityBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(EntityBehaviour, PhysicsBehaviour2D) {}

ENGINE_REGISTER(DynamicEntityBehaviour, EntityBehaviour) {
    type.Field("autoDestroy", &DynamicEntityBehaviour::autoDestroy);
}

// ---------------------------------------------------------------------------------------------
// Pools

void EntityBehaviour::EntityPoolBase::Adopt(EntityBehaviour* entity, EntityPoolBase* pool) {
    // The entity gets the pool's token rather than a plain pointer, which lets ReturnAfter notice
    // that the pool is gone.
    entity->poolToken = pool->token;
}

void EntityBehaviour::EntityPoolBase::PutIntoPlay(EntityBehaviour* entity, engine::Vector2 position,
                                                  float rotation) {
    engine::SceneObject& o = entity->gameObject();
    o.SetActive(true);
    // Detached before it is placed, so a former parent no longer carries the entity along.
    o.transform().SetParent(nullptr, true);
    entity->isActive = true;
    entity->SetPosition(position);
    entity->SetRotation(rotation);
    // Only the z angle is replaced: turns about x and y are kept, while the z position goes back
    // to 0.
    const engine::Vector3 euler = o.transform().eulerAngles();
    o.transform().SetPositionAndRotation(engine::Vector3{position.x, position.y, 0.0f},
                                         engine::Quaternion::Euler(euler.x, euler.y, rotation));
    entity->SetVelocity(engine::Vector2::zero());
    // A spin left from its last life would carry over.
    if (engine::Rigidbody2D* body = entity->rigidbody()) body->SetAngularVelocity(0.0f);
    // Comes last, so an override finds the entity active, placed and at rest, and whatever it sets
    // is not overwritten here.
    entity->InitEntity();
}

bool EntityBehaviour::EntityPoolBase::TakeOutOfPlay(EntityBehaviour* entity) {
    // A second return in the same life stops here, and false tells the caller that nothing was
    // done.
    if (!entity->isActive) return false;
    // A delayed return still waiting in ReturnAfter would otherwise fire in the entity's next life
    // and take it out of play early.
    entity->StopAllRoutines();
    entity->CleanupEntity();
    entity->isActive = false;
    entity->gameObject().SetActive(false);
    return true;
}

std::string EntityBehaviour::EntityPoolBase::Describe(const TemplateList& templates) {
    for (const auto& t : templates)
        if (t) return t->assetPath().empty() ? std::string("(made at run time)") : t->assetPath();
    return "(none)";
}

void EntityBehaviour::EntityPoolBase::ReportNoTemplates() {
    engine::Log::Error("An entity pool without templates was asked for an entity; it gives none");
}

void EntityBehaviour::EntityPoolBase::ReportNotAnEntity(const std::shared_ptr<engine::Template>& t) {
    engine::Log::Error("Entity template '{}' has no component of its pool's entity class", Describe({t}));
}

// Pooling is opt-in: a class that does not override this gives null, and CreatePoolFor then moves
// on to the next component.
std::unique_ptr<EntityBehaviour::EntityPoolBase> EntityBehaviour::CreatePool(const TemplateList&) {
    return nullptr;
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> EntityBehaviour::CreatePoolFor(
    const std::shared_ptr<engine::Template>& t) {
    return CreatePoolFor(TemplateList{t});
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> EntityBehaviour::CreatePoolFor(
    const TemplateList& templates) {
    // The template's class decides: a detached instance of its entity component makes the pool.
    const engine::TypeInfo* entityType = engine::Registry::Of<EntityBehaviour>();
    for (const auto& t : templates) {
        // Null entries are passed over when choosing: for {null, A, B}, A alone picks the kind of
        // pool, yet the whole list is handed to it.
        if (!t) continue;
        const nlohmann::json& root = t->content();
        const auto components = root.find("components");
        if (components == root.end() || !components->is_array()) break;
        for (const auto& c : *components) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const engine::TypeInfo* type = engine::Registry::Find(c["type"].get<std::string>());
            if (!type || !entityType || !type->IsSubclassOf(*entityType) || !type->createComponent) continue;
            // The probe lives only for this iteration, so a pool must not keep a pointer to the
            // entity that made it.
            std::unique_ptr<engine::Component> probe = type->createComponent();
            if (auto* entity = dynamic_cast<EntityBehaviour*>(probe.get()))
                if (auto made = entity->CreatePool(templates)) return made;
        }
        break;  // only the first existing template decides
    }
    engine::Log::Error("No entity pool can be made from template '{}': it carries no pooled entity class",
                       EntityPoolBase::Describe(templates));
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Entity life

void EntityBehaviour::OnPlayerHit(PlayerBehaviour*, bool, bool) {}
void EntityBehaviour::OnPlayerSilkHit(PlayerBehaviour*) {}

void EntityBehaviour::Awake() {
    PhysicsBehaviour2D::Awake();
    gameObject().SetLayer(Layers::Entity);
}

void EntityBehaviour::Start() {
    // PutIntoPlay has already initialised a pooled entity. A second InitEntity here would undo
    // what the spawner set since, such as an enemy's patrol link.
    if (!isEntityPooled()) InitEntity();
}

void EntityBehaviour::OnDestroy() {
    // A pooled entity is cleaned up on its way out of play, so destroying it later does not clean
    // it up again.
    if (!isEntityPooled()) CleanupEntity();
}

void EntityBehaviour::DestroyEntity() {
    if (EntityPoolBase* p = pool())
        p->DestroyEntity(this);
    else
        engine::Object::Destroy(&gameObject());
}

void EntityBehaviour::DestroyEntity(float delay) {
    if (delay <= 0.0f) {
        DestroyEntity();
        return;
    }
    if (isEntityPooled()) {
        // An entity that is already out of play has nothing to return, so no wait is started.
        if (isActive) StartRoutine(ReturnAfter(delay, poolToken));
    } else {
        engine::Object::Destroy(&gameObject(), delay);
    }
}

engine::Routine EntityBehaviour::ReturnAfter(float delay, std::weak_ptr<EntityPoolBase*> to) {
    co_await engine::WaitForSeconds{delay};
    // The pool can go away during the wait. The entity then has nowhere to return to, and its
    // object is destroyed instead of staying in play.
    if (auto p = to.lock())
        (*p)->DestroyEntity(this);
    else
        engine::Object::Destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// Dynamic entities

bool DynamicEntityBehaviour::CheckDistanceRemoval() {
    if (!autoDestroy) return false;
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    const GameMode* mode = GameMode::main.get();
    if (!camera || !mode) return false;
    const float radiusSqr = mode->entityDestroyRadiusSqr();
    // Zero until the mode's scene start has measured the radii: nothing is out of range yet.
    if (!(radiusSqr > 0.0f)) return false;
    // Compares squares to avoid a root, and the border itself still counts as inside: with a
    // radius of 30, stored as 900, an offset of (18, 24) gives exactly 900 and the entity stays.
    if ((camera->position() - position()).sqrMagnitude() <= radiusSqr) return false;
    DestroyEntity();
    return true;
}

void DynamicEntityBehaviour::FixedUpdate() {
    // After a removal the entity may already be back in its pool, so it must not simulate in this
    // step.
    if (CheckDistanceRemoval()) return;
    FixedSimulate();
}

}  // namespace Tamsel
