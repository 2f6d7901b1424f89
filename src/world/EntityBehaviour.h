#pragma once
// Pooled moving things of a stage (crystals, fragments, pods, enemies). A pool instantiates
// its templates on demand and reuses entities given back to it.
// Stand-in: the pool and the entity hooks; rigid-body placement comes with the entity work.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "foundation/PhysicsBehaviour2D.h"

namespace Tamsel {

class PlayerBehaviour;

class EntityBehaviour : public PhysicsBehaviour2D {
public:
    class EntityPoolBase {
    public:
        virtual ~EntityPoolBase() = default;
        virtual void Clear() = 0;
        virtual EntityBehaviour* CreateEntityDynamic(engine::Vector2 position, float rotation) = 0;
        virtual void DestroyEntity(EntityBehaviour* entity) = 0;
        virtual int pooledCount() const = 0;
        virtual int createdCount() const = 0;
    };

    template <class T>
    class EntityPool : public EntityPoolBase {
    public:
        EntityPool() = default;
        explicit EntityPool(std::shared_ptr<engine::Template> t) {
            if (t) templates.push_back(std::move(t));
        }
        explicit EntityPool(const std::vector<std::shared_ptr<engine::Template>>& ts) {
            for (const auto& t : ts)
                if (t) templates.push_back(t);
        }

        std::vector<std::shared_ptr<engine::Template>> templates;

        void Clear() override {
            objIndex = 0;
            list.clear();
        }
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
    };

    EntityPoolBase* pool() const { return poolValue; }
    bool isEntityActive() const { return isActive; }
    bool isEntityPooled() const { return poolValue != nullptr; }

    virtual void InitEntity() {}
    virtual void CleanupEntity() {}
    virtual void OnPlayerHit(PlayerBehaviour*, bool, bool) {}
    virtual void OnPlayerSilkHit(PlayerBehaviour*) {}

private:
    template <class T>
    friend class EntityPool;
    EntityPoolBase* poolValue = nullptr;
    bool isActive = true;
};

template <class T>
T* EntityBehaviour::EntityPool<T>::CreateEntity(engine::Vector2 position, float rotation) {
    const engine::Vector3 at{position.x, position.y, 0.0f};
    while (!list.empty()) {
        T* entity = list.back().get();
        list.pop_back();
        if (!entity) continue;  // went with its scene
        engine::SceneObject& o = entity->gameObject();
        o.SetActive(true);
        o.transform().SetParent(nullptr, true);
        entity->isActive = true;
        entity->SetPosition(position);
        entity->SetRotation(rotation);
        o.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0.0f, 0.0f, rotation));
        entity->SetVelocity(engine::Vector2::zero());
        entity->InitEntity();
        return entity;
    }
    if (templates.empty()) return nullptr;
    const auto& t =
        templates.size() == 1
            ? templates.front()
            : templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    T* entity = engine::Instantiate<T>(t, at, engine::Quaternion::Euler(0.0f, 0.0f, rotation));
    if (!entity) return nullptr;
    ++objIndex;
    entity->poolValue = this;
    entity->InitEntity();
    return entity;
}

template <class T>
void EntityBehaviour::EntityPool<T>::DestroyEntity(EntityBehaviour* entity) {
    T* typed = dynamic_cast<T*>(entity);
    if (!typed || !typed->isActive) return;
    typed->StopAllRoutines();
    typed->CleanupEntity();
    typed->isActive = false;
    typed->gameObject().SetActive(false);
    list.emplace_back(typed);
}

}  // namespace Tamsel
