// What a per-frame ability modifier costs: a dispatch to the player with its member resolved
// once, against a fresh modifier that resolves class and member by name on every call.

#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "data/AbilityModifier.h"
#include "engine/core/SceneObject.h"

namespace {

// Times an AbilityModifier dispatch to a registered behaviour in four cases: a field or a method,
// each through one reused modifier or through one built anew per iteration. The BM_ functions only
// choose arguments; Run owns the world, the player and the loop. Members are named by strings,
// which must match those given in the ENGINE_REGISTER block, so a rename has to be made in both
// places.
class BenchPlayer : public engine::Behaviour {
public:
    float pollenAttractRadius = 1.0f;
    void Pulse(float a, int b) { sink += a + static_cast<float>(b); }
    float sink = 0.0f;
};

Tamsel::AbilityModifier MakeModifier(Tamsel::AbilityModifierType type, const char* member) {
    Tamsel::AbilityModifier m;
    m.type = type;
    m.variable.className = "BenchPlayer";
    m.variable.variable = member;
    m.value = 1.0001f;
    m.value2 = 2.0f;
    return m;
}

void Run(benchmark::State& state, Tamsel::AbilityModifierType type, const char* member, bool fresh) {
    testing_support::TestWorld world;
    auto* player = engine::SceneObject::Create("Player")->AddComponent<BenchPlayer>();
    Tamsel::AbilityModifier::player = player;
    // Built before the loop so that its set-up is not timed. The fresh case builds inside the
    // loop, so its time includes filling in the modifier as well as looking up the names.
    const Tamsel::AbilityModifier resolved = MakeModifier(type, member);
    for (auto _ : state) {
        if (fresh)
            MakeModifier(type, member).DispatchModifier();
        else
            resolved.DispatchModifier();
        benchmark::DoNotOptimize(player->pollenAttractRadius);
    }
    // The pointer is static and would otherwise still hold this run's player after Run returns.
    Tamsel::AbilityModifier::player = nullptr;
}

void BM_FieldResolvedOnce(benchmark::State& s) {
    Run(s, Tamsel::AbilityModifierType::VariableMult, "pollenAttractRadius", false);
}
void BM_FieldResolvedEveryCall(benchmark::State& s) {
    Run(s, Tamsel::AbilityModifierType::VariableMult, "pollenAttractRadius", true);
}
void BM_MethodResolvedOnce(benchmark::State& s) {
    Run(s, Tamsel::AbilityModifierType::FunctionCall, "Pulse", false);
}
void BM_MethodResolvedEveryCall(benchmark::State& s) {
    Run(s, Tamsel::AbilityModifierType::FunctionCall, "Pulse", true);
}

}  // namespace

ENGINE_REGISTER(BenchPlayer, engine::Behaviour) {
    type.Field("pollenAttractRadius", &BenchPlayer::pollenAttractRadius);
    type.Method("Pulse", &BenchPlayer::Pulse);
}

BENCHMARK(BM_FieldResolvedOnce);
BENCHMARK(BM_FieldResolvedEveryCall);
BENCHMARK(BM_MethodResolvedOnce);
BENCHMARK(BM_MethodResolvedEveryCall);
BENCHMARK_MAIN();
