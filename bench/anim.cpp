// 2,000 animators, each sampling 8 curves (transform, sprite colour, a child's colour), stepped
// for one frame: the cost of the animated effects and menus of a busy scene. Target: 1 ms.
// Also the replay from the start that a pool does on every reuse.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Measures two costs of the animation system on one shared world of 2,000 animated objects:
// stepping all of them for a frame, and sending each back to the start of its state. The world is
// built on the first call of Shared, outside the timed loops, and both benchmarks then work on the
// same animators. Whatever one leaves behind is what the next one starts from.
constexpr int kAnimators = 2000;

// Four keys, half a second apart, going a, b, a, b. Wave(0, 90) is at 90 after 0.5 s and back at 0
// after 1 s; it ends on b, so the looping clip jumps back to a.
AnimationCurve Wave(float a, float b) {
    return AnimationCurve({Keyframe(0.0f, a), Keyframe(0.5f, b), Keyframe(1.0f, a), Keyframe(1.5f, b)});
}

// All animators share one controller and one clip, and each has its own object and "Glow" child.
struct Scene {
    std::unique_ptr<testing_support::TestWorld> world;
    std::vector<Animator*> animators;
    int stateHash = 0;

    Scene() {
        Log::SetEcho(false);
        world = std::make_unique<testing_support::TestWorld>(1.0 / 60.0);
        auto clip = std::make_shared<AnimationClip>();
        clip->loop = true;
        auto add = [&](const char* path, const char* type, const char* property, AnimationCurve c) {
            clip->curves.push_back(AnimationClipCurve{path, type, property, std::move(c), {}});
        };
        add("", "Transform", "localPosition.x", Wave(0, 1));
        add("", "Transform", "localPosition.y", Wave(0, 2));
        add("", "Transform", "rotation", Wave(0, 90));
        add("", "Transform", "localScale.x", Wave(1, 2));
        add("", "Transform", "localScale.y", Wave(1, 2));
        add("", "SpriteRenderer", "color.a", Wave(1, 0));
        add("Glow", "SpriteRenderer", "color.r", Wave(1, 0));
        add("Glow", "SpriteRenderer", "color.a", Wave(0, 1));
        clip->Prepare();
        auto controller = std::make_shared<AnimatorController>();
        controller->layers.resize(1);
        AnimatorState state;
        state.name = "pulse";
        state.clip = clip;
        controller->layers[0].states.push_back(state);
        controller->Prepare();
        stateHash = controller->layers[0].states[0].fullPathHash;
        for (int i = 0; i < kAnimators; ++i) {
            SceneObject* o = SceneObject::Create("Effect");
            o->AddComponent<SpriteRenderer>();
            // The child's name must match the "Glow" path of the last two curves, or they would
            // have no object to colour.
            SceneObject::Create("Glow", o)->AddComponent<SpriteRenderer>();
            auto* a = o->AddComponent<Animator>();
            a->SetRuntimeAnimatorController(controller);
            // Spread the phases so the curves' key searches differ.
            a->Play(stateHash, 0, static_cast<float>(i % 97) / 97.0f);
            animators.push_back(a);
        }
        world->Step(1);  // sets the frame time the animators step with
    }
};

Scene& Shared() {
    static Scene scene;
    return scene;
}

void BM_StepAllAnimators(benchmark::State& st) {
    Scene& scene = Shared();
    // One iteration samples 2,000 x 8 = 16,000 curves. The world is not stepped here, so the frame
    // time set by Step(1) stays in force.
    for (auto _ : st) Animator::StepAll();
    st.counters["animators"] = static_cast<double>(scene.animators.size());
}
BENCHMARK(BM_StepAllAnimators)->Unit(benchmark::kMicrosecond);

// The reported time is for all 2,000 replays together. It puts every animator at phase 0, undoing
// the spread, so it is registered after the stepping benchmark.
void BM_ReplayFromStart(benchmark::State& st) {
    Scene& scene = Shared();
    for (auto _ : st)
        for (Animator* a : scene.animators) a->Play(scene.stateHash, 0, 0.0f);
}
BENCHMARK(BM_ReplayFromStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
