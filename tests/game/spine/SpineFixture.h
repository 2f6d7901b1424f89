#pragma once
// Shared set-up of the game-mode tests: a test world, fresh process state, a tuning asset, and
// a native library whose pollen world is scripted by the test (the rest is the real library).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "game/GameMode.h"
#include "native_impl.h"

namespace Tamsel {
class MusicTrack;
}

namespace spine_test {

// The pollen world as the test scripts it: the seed records the bindings write into, the
// step's counts, and what the game asked for.
struct ScriptedPollen {
    PollenSystemInputState input{};
    std::vector<SeedHandleImpl> seeds;
    PollenSystemOutputState output{};
    int updates = 0;
    int collisionWorldSteps = 0;  // physics_update calls, passed on to the real library
    int forceFindTargets = 0;
    struct Spawn {
        std::vector<PollenSpawn> grains;
        int flags = 0;
    };
    std::vector<Spawn> spawns;

    static ScriptedPollen& Get();
    void Reset();
};

// Routes the pollen entry points to ScriptedPollen and everything else to the real library.
void UseScriptedNativeLibrary();
void UseRealNativeLibrary();

class SpineTest : public ::testing::Test {
protected:
    SpineTest();
    ~SpineTest() override;

    // A game mode of type T on a new root object, set up as a scene file would: fields
    // (the test registry, then `configure`) first, then its creation step.
    template <class T = Tamsel::GameMode>
    T* CreateMode(const std::string& name = "Game Mode", const std::function<void(T&)>& configure = {}) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetActive(false);
        T* mode = o->AddComponent<T>();
        mode->assetList = registry;
        if (configure) configure(*mode);
        o->SetActive(true);
        return mode;
    }

    // A track the music player accepts: a silent 12 s clip, a 1 s intro, a 10 s loop.
    static std::shared_ptr<Tamsel::MusicTrack> PlayableTrack();

    testing_support::TestWorld world;
    // The shipped templates with a tuning asset of the test's own (tests change its values).
    std::shared_ptr<Tamsel::AssetList> registry;
};

}  // namespace spine_test
