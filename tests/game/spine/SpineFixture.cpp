/*
 * Stands between the game and its native library by choosing which function each entry-point name
 * resolves to. The pollen names lead to small functions that read and write the single
 * ScriptedPollen record, physics_update is counted and passed on, and the other known names go
 * straight to the linked library. The SpineTest constructor clears the process state and the
 * record, installs this routing and then fetches the registry; the destructor clears the state
 * again and removes the resolver.
 */
#include "SpineFixture.h"

#include "ShippedRegistry.h"
#include "data/MusicTrack.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/native/PollenSystem.h"
#include "presentation/SoundEffects.h"

namespace spine_test {

namespace {

// Gives the game pointers into the record's own seed vector, so a test may edit its elements but
// must not resize it while a scene runs. A negative count yields no records and a null seed_ptr,
// while seed_count keeps the number as passed.
PollenSystemInputState* ScriptedInit(int32_t seedCount) {
    ScriptedPollen& p = ScriptedPollen::Get();
    p.seeds.assign(static_cast<size_t>(seedCount < 0 ? 0 : seedCount), SeedHandleImpl{});
    for (size_t i = 0; i < p.seeds.size(); ++i) p.seeds[i].index = static_cast<int32_t>(i);
    p.input = PollenSystemInputState{};
    p.input.seed_ptr = p.seeds.empty() ? nullptr : p.seeds.data();
    p.input.seed_count = seedCount;
    p.input.active_seed_index = -1;
    return &p.input;
}

// Returns the same output each time; a test scripts a step by changing that record beforehand.
PollenSystemOutputState* ScriptedUpdate() {
    ScriptedPollen& p = ScriptedPollen::Get();
    ++p.updates;
    return &p.output;
}

void ScriptedSpawn(const PollenSpawn* spawns, int32_t count, int32_t flags) {
    ScriptedPollen::Spawn s;
    // Copied, so a test can inspect the grains after the caller's array is gone.
    s.grains.assign(spawns, spawns + count);
    s.flags = flags;
    ScriptedPollen::Get().spawns.push_back(std::move(s));
}

void ScriptedForceFindTarget() {
    ++ScriptedPollen::Get().forceFindTargets;
}

NativePhysicsOutputState* CountedPhysicsUpdate() {
    ++ScriptedPollen::Get().collisionWorldSteps;
    return ::physics_update();
}

void* RealEntry(const char* name) {
    const std::string n = name;
    if (n == "native_abort") return reinterpret_cast<void*>(&::native_abort);
    if (n == "physics_init") return reinterpret_cast<void*>(&::physics_init);
    if (n == "physics_update") return reinterpret_cast<void*>(&::physics_update);
    if (n == "physics_create_capsule") return reinterpret_cast<void*>(&::physics_create_capsule);
    if (n == "physics_create_circle") return reinterpret_cast<void*>(&::physics_create_circle);
    if (n == "physics_sweep") return reinterpret_cast<void*>(&::physics_sweep);
    if (n == "pollen_init") return reinterpret_cast<void*>(&::pollen_init);
    if (n == "pollen_update") return reinterpret_cast<void*>(&::pollen_update);
    if (n == "pollen_spawn") return reinterpret_cast<void*>(&::pollen_spawn);
    if (n == "force_find_target") return reinterpret_cast<void*>(&::force_find_target);
    if (n == "triangulate_points") return reinterpret_cast<void*>(&::triangulate_points);
    if (n == "weed_init") return reinterpret_cast<void*>(&::weed_init);
    if (n == "allocate_weed") return reinterpret_cast<void*>(&::allocate_weed);
    if (n == "update_weed_physics") return reinterpret_cast<void*>(&::update_weed_physics);
    if (n == "update_weed_bones") return reinterpret_cast<void*>(&::update_weed_bones);
    if (n == "update_environment") return reinterpret_cast<void*>(&::update_environment);
    return nullptr;
}

}  // namespace

// One shared record, since plain function pointers carry no context that could lead to a
// particular test.
ScriptedPollen& ScriptedPollen::Get() {
    static ScriptedPollen p;
    return p;
}

// Frees the seed records too, so a seed_ptr handed out earlier is no longer valid.
void ScriptedPollen::Reset() {
    *this = ScriptedPollen();
}

void UseScriptedNativeLibrary() {
    TamselNative::NativeLibrary::SetResolver([](std::string_view module, const char* name) -> void* {
        if (module != "NativeImpl") return nullptr;
        const std::string n = name;
        // These names must be tested before the fallback, because RealEntry knows them as well and
        // would return the real functions.
        if (n == "pollen_init") return reinterpret_cast<void*>(&ScriptedInit);
        if (n == "pollen_update") return reinterpret_cast<void*>(&ScriptedUpdate);
        if (n == "pollen_spawn") return reinterpret_cast<void*>(&ScriptedSpawn);
        if (n == "force_find_target") return reinterpret_cast<void*>(&ScriptedForceFindTarget);
        if (n == "physics_update") return reinterpret_cast<void*>(&CountedPhysicsUpdate);
        return RealEntry(name);
    });
}

void UseRealNativeLibrary() {
    TamselNative::NativeLibrary::SetResolver([](std::string_view module, const char* name) -> void* {
        return module == "NativeImpl" ? RealEntry(name) : nullptr;
    });
}

SpineTest::SpineTest() {
    Tamsel::GameMode::ResetProcessState();
    ScriptedPollen::Get().Reset();
    UseScriptedNativeLibrary();
    registry = testing_support::ShippedRegistry();
}

std::shared_ptr<Tamsel::MusicTrack> SpineTest::PlayableTrack() {
    // 8000 x 12 samples on one channel at 8000 Hz make 12 s, which leaves the loop end at 11 s
    // inside the clip. The clip is built once and shared; each call returns a new track.
    static const auto clip = engine::AudioClip::Create("silence", std::vector<float>(8000 * 12), 1, 8000);
    auto track = std::make_shared<Tamsel::MusicTrack>();
    track->track = clip;
    track->introEnd = 1.0f;
    track->loopEnd = 11.0f;
    return track;
}

SpineTest::~SpineTest() {
    Tamsel::GameMode::ResetProcessState();
    // The world and registry members are destroyed after this body, when the resolver is already
    // gone.
    TamselNative::NativeLibrary::SetResolver({});
}

}  // namespace spine_test
