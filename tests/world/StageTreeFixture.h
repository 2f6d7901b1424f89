#pragma once
// Stage objects made in code and linked into trees as the game mode does at scene start.

#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/GameMode.h"
#include "world/ObjectBehaviour.h"

namespace stage_tree_test {

class StageTreeTest : public ::testing::Test {
protected:
    // A game mode destroyed by an earlier test leaves the process in teardown, where stage
    // objects ignore visibility.
    StageTreeTest() {
        Tamsel::GameMode::ResetProcessState();
        Tamsel::ObjectBehaviour::Clear();
    }
    ~StageTreeTest() override { Tamsel::ObjectBehaviour::Clear(); }

    // A stage object of type T on a new scene object placed before the component is added,
    // so its creation step sees the pose and scale.
    template <class T = Tamsel::ObjectBehaviour>
    T* Make(const std::string& name, engine::SceneObject* parent = nullptr, engine::Vector2 position = {},
            float rotation = 0.0f, engine::Vector2 scale = engine::Vector2::one()) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        o->transform().SetPosition({position.x, position.y, 0.0f});
        o->transform().SetEulerAngles({0.0f, 0.0f, rotation});
        o->transform().SetLocalScale({scale.x, scale.y, 1.0f});
        return o->AddComponent<T>();
    }
    static engine::SceneObject* Plain(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent);
    }

    static void Build() {
        Tamsel::ObjectBehaviour::Clear();
        Tamsel::ObjectBehaviour::InitializeStage();
        Tamsel::ObjectBehaviour::InitializeObjects();
    }

    // Physics steps of every tree, as if all of them were on screen.
    static void PhysicsStep(int count = 1) {
        for (int i = 0; i < count; ++i)
            for (const auto& o : Tamsel::ObjectBehaviour::activeObjects())
                if (o && !o->parent()) o->FixedUpdate();
    }

    testing_support::TestWorld world;
};

}  // namespace stage_tree_test
