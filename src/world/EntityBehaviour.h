#pragma once
// Pooled moving things of a stage (crystals, fragments, pods, enemies). Each is a rigid-body
// component on the entity layer that steps itself; pools hand out and take back entities
// instead of instantiating and destroying them. A pool reuses the entity given back last and
// instantiates a random template when none is free.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "foundation/PhysicsBehaviour2D.h"

namespace Tamsel {

class PlayerBehaviour;

class EntityBehaviour : public PhysicsBehaviour2D {
public:
    using TemplateList = std::vector<std::shared_ptr<engine::Template>>;

    class EntityPoolBase {
    public:
        EntityPoolBase() : token(std::make_shared<EntityPoolBase*>(this)) {}
        virtual ~EntityPoolBase() = default;
        EntityPoolBase(const EntityPoolBase&) = delete;
        EntityPoolBase& operator=(const EntityPoolBase&) = delete;

        virtual void Clear() = 0;
        virtual EntityBehaviour* CreateEntityDynamic(engine::Vector2 position, float rotation) = 0;
        virtual void DestroyEntity(EntityBehaviour* entity) = 0;
        virtual int pooledCount() const = 0;
        virtual int createdCount() const = 0;

        // The first template's path, for log lines.
        static std::string Describe(const TemplateList& templates);

    protected:
        // Entities hold it weakly: an entity that outlives its pool is destroyed for real.
        std::shared_ptr<EntityPoolBase*> token;
        static void Adopt(EntityBehaviour* entity, EntityPoolBase* pool);
        static void PutIntoPlay(EntityBehaviour* entity, engine::Vector2 position, float rotation);
        static bool TakeOutOfPlay(EntityBehaviour* entity);
        static void ReportNoTemplates();
        static void ReportNotAnEntity(const std::shared_ptr<engine::Template>& t);
    };

    template <class T>
    class EntityPool : public EntityPoolBase {
    public:
        EntityPool() = default;
        explicit EntityPool(const std::shared_ptr<engine::Template>& t) {
            if (t) templates.push_back(t);
        }
        explicit EntityPool(const TemplateList& ts) {
            for (const auto& t : ts)
                if (t) templates.push_back(t);
        }

        TemplateList templates;

        void Clear() override {
            objIndex = 0;
            list.clear();
        }
        // Null when no entity is free and there is no template (logged once per pool).
        T* CreateEntity(engine::Vector2 position, float rotation);
        EntityBehaviour* CreateEntityDynamic(engine::Vector2 position, float rotation) override {
            return CreateEntity(position, rotation);
        }
        void DestroyEntity(EntityBehaviour* entity) override;
        int pooledCount() const override { return static_cast<int>(list.size()); }
        int createdCount() const override { return objIndex; }

    private:
        std::vector<engine::Ref<T>> list;  // free entities, the last returned last
        int objIndex = 0;
        bool warnedEmpty = false;
    };

    // The pool that made the entity; null for an entity placed in the scene (or whose pool
    // has gone with its owner).
    EntityPoolBase* pool() const {
        auto p = poolToken.lock();
        return p ? *p : nullptr;
    }
    bool isEntityActive() const { return isActive; }
    bool isEntityPooled() const { return pool() != nullptr; }

    // A new pool of this entity's own class over `templates`; none in the base.
    virtual std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates);
    virtual void InitEntity() {}
    virtual void CleanupEntity() {}
    // `incrementCombo` is true when the player touched it; `on_enter` is true only at the
    // first contact of a solid collision.
    virtual void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter);
    virtual void OnPlayerSilkHit(PlayerBehaviour* player);

    // A pool whose entity class is the one the templates carry (the first template's first
    // entity component); null, logged, when the templates carry none.
    static std::unique_ptr<EntityPoolBase> CreatePoolFor(const TemplateList& templates);
    static std::unique_ptr<EntityPoolBase> CreatePoolFor(const std::shared_ptr<engine::Template>& t);

    // Back to the pool, or destroyed for real when unpooled.
    void DestroyEntity();
    // After `delay` seconds of scaled time, to the pool it has now; at once for delay <= 0.
    void DestroyEntity(float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ReturnAfter(float delay, std::weak_ptr<EntityPoolBase*> to);

    std::weak_ptr<EntityPoolBase*> poolToken;
    bool isActive = true;
};

template <class T>
T* EntityBehaviour::EntityPool<T>::CreateEntity(engine::Vector2 position, float rotation) {
    while (!list.empty()) {
        T* entity = list.back().get();
        list.pop_back();
        if (!entity) continue;  // went with its scene
        PutIntoPlay(entity, position, rotation);
        return entity;
    }
    if (templates.empty()) {
        if (!warnedEmpty) {
            warnedEmpty = true;
            ReportNoTemplates();
        }
        return nullptr;
    }
    const auto& t =
        templates.size() == 1
            ? templates.front()
            : templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    engine::SceneObject* o = engine::Instantiate(*t, engine::Vector3{position.x, position.y, 0.0f},
                                                 engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    if (!o) return nullptr;
    T* entity = o->GetComponent<T>();
    if (!entity) {
        ReportNotAnEntity(t);
        engine::Object::Destroy(o);
        return nullptr;
    }
    ++objIndex;
    Adopt(entity, this);
    entity->InitEntity();
    return entity;
}

template <class T>
void EntityBehaviour::EntityPool<T>::DestroyEntity(EntityBehaviour* entity) {
    T* typed = dynamic_cast<T*>(entity);
    if (!typed || !TakeOutOfPlay(typed)) return;
    list.emplace_back(typed);
}

// The pool made by an entity class's CreatePool.
template <class T>
std::unique_ptr<EntityBehaviour::EntityPoolBase> MakeEntityPool(
    const EntityBehaviour::TemplateList& templates) {
    return std::make_unique<EntityBehaviour::EntityPool<T>>(templates);
}

// Entities that step themselves and go back to their pool when far from the camera.
class DynamicEntityBehaviour : public EntityBehaviour {
public:
    bool autoDestroy = false;

    // The entity's own work of the physics step, after the distance check.
    virtual void FixedSimulate() {}

    void FixedUpdate() override;

    // The distance check alone: true when the entity went back to its pool.
    bool CheckDistanceRemoval();
};

}  // namespace Tamsel
