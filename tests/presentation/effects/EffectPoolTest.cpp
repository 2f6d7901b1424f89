// The effect pools: a particle pool's cooldown, growth, reuse order, placement, missing or
// destroyed templates and members; the animator pool's reuse order, its effects' return at
// the end of their animation, and the template checks made when it is built.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AssetText.h"
#include "TestWorld.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/JsonConvert.h"
#include "presentation/ParticlePool.h"
#include "presentation/PoolAnimatorEffect.h"
#include "presentation/PoolAnimatorManager.h"

using engine::ParticleSystem;
using engine::SceneObject;
using engine::Template;
using engine::Vector2;
using engine::Vector3;
using Tamsel::ParticlePool;
using Tamsel::PoolAnimatorEffect;
using Tamsel::PoolAnimatorManager;

namespace {

// A one-shot system: one burst of 4 particles living `life` seconds.
std::shared_ptr<Template> Burst(float life = 0.5f, bool looping = false) {
    // With no looping, no rate and one burst at time 0, a copy is finished when those particles
    // die, so life sets how long it stays busy. playOnAwake is off in the content, and the fixed
    // seed keeps runs alike.
    return Template::FromJson(
        nlohmann::json::parse(R"({"name": "Puff", "components": [{"type": "ParticleSystem",
        "fields": {"duration": 0.2, "looping": )" +
                              std::string(looping ? "true" : "false") +
                              R"(, "playOnAwake": false, "randomSeed": 3,
        "startLifetime": )" + std::to_string(life) +
                              R"(, "startSpeed": 0, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 4}]}}]})"));
}

// An animated effect whose one state lasts `length` seconds at `speed`.
std::shared_ptr<Template> AnimatedEffect(const std::string& name, float length, float speed = 1.0f,
                                         bool withEffect = true) {
    // Asset paths come from the name, so effects with different lengths or speeds need different
    // names.
    const std::string base = "test/" + name;
    testing_support::DataAssetFromText<engine::AnimationClip>(
        base + ".clip.json", R"({"length": )" + std::to_string(length) + R"(, "curves": [
            {"type": "Transform", "property": "localScale.x", "curve": [[0, 1], [1, 2]]}]})");
    // Made after the clip, which it refers to by path. The state lasts length / speed, so speed 0
    // gives one that does not end.
    testing_support::DataAssetFromText<engine::AnimatorController>(
        base + ".controller.json",
        R"({"layers": [{"name": "Base Layer", "states": [{"name": "play", "speed": )" +
            std::to_string(speed) + R"(, "clip": {"asset": ")" + base + R"(.clip.json"}}]}]})");
    nlohmann::json t = {
        {"name", name},
        {"components",
         {{{"type", "Animator"}, {"fields", {{"controller", {{"asset", base + ".controller.json"}}}}}}}}};
    if (withEffect) t["components"].push_back({{"type", "PoolAnimatorEffect"}});
    return Template::FromJson(t, base + ".template.json");
}

// The world is new for each test. The pools are locals of the tests, so they are destroyed before
// it.
class EffectPools : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(EffectPools, ParticleCooldownHoldsPlaysAndRunsFromInit) {
    ParticlePool pool;
    pool.cooldown = 0.1f;
    world.Step();
    pool.Init(Burst());
    // The cooldown also runs from Init.
    EXPECT_EQ(nullptr, pool.Play({0, 0}));
    world.StepSeconds(0.12);
    ParticleSystem* first = pool.Play({1, 2});
    ASSERT_NE(nullptr, first);
    world.StepSeconds(0.05);
    // Only 0.05 s after the first play, so the answer is null. A refusal changes nothing: the pool
    // keeps one member, and that one is not moved to (3, 4).
    EXPECT_EQ(nullptr, pool.Play({3, 4}));
    EXPECT_EQ(1u, pool.pool.size());
    EXPECT_EQ(Vector3(1, 2, 0), first->transform().position());
    // 0.05 + 0.06 = 0.11 s since the play that succeeded. Had the refused call restarted the wait,
    // this one would fail too.
    world.StepSeconds(0.06);
    EXPECT_NE(nullptr, pool.Play({3, 4}));
}

// A pool kept across levels (the mines' explosions) last played late in the level before; the
// next level's clock starts from 0, below that time, and must not hold the pool back.
TEST_F(EffectPools, APoolKeptFromAnEarlierLevelPlaysAfterTheLevelClockRestarts) {
    ParticlePool pool;
    pool.cooldown = 0.1f;
    pool.Init(Burst());
    world.StepSeconds(30.0);
    ASSERT_NE(nullptr, pool.Play({0, 0}));
    // The last play was at about 30 s and the clock is now near 0. The difference of -30 is below
    // 0.1, so a plain comparison would hold the pool for 30 s.
    engine::Time::RestartLevelClock();
    world.Step();
    EXPECT_NE(nullptr, pool.Play({1, 0}));
    // The cooldown holds again on the new clock.
    EXPECT_EQ(nullptr, pool.Play({2, 0}));
}

TEST_F(EffectPools, ParticlePoolGrowsWhenAllPlayAndReusesTheFirstStoppedInCreationOrder) {
    ParticlePool pool;
    pool.Init(Burst(1.0f));
    ParticleSystem* made[3];
    // The loop variable refers to the array slot itself, so the systems are kept for the checks
    // below. Their particles live 1 s, far longer than these few steps.
    for (auto*& ps : made) {
        ps = pool.Play({0, 0});
        ASSERT_NE(nullptr, ps);
        EXPECT_TRUE(ps->isPlaying());  // an asset template's copies start by themselves
        world.Step();
    }
    // All three still play: a fourth is made.
    ParticleSystem* fourth = pool.Play({0, 0});
    EXPECT_EQ(4u, pool.pool.size());
    EXPECT_TRUE(fourth != made[0] && fourth != made[1] && fourth != made[2]);
    // The third and second stop (in that order); the second comes first in the pool.
    made[2]->Stop(true);
    made[1]->Stop(true);
    // The order of stopping does not count. The search runs from the front of the pool: the first
    // is busy, so the second is taken, then the third.
    EXPECT_EQ(made[1], pool.Play({5, 0}));
    EXPECT_EQ(made[2], pool.Play({6, 0}));
    EXPECT_EQ(4u, pool.pool.size());
    // Once its particles are gone the first is free again.
    world.StepSeconds(1.1);
    // 1.1 s outlasts the life of 1 s for the others too; the first wins by its place.
    EXPECT_TRUE(made[0]->isStopped());
    EXPECT_EQ(made[0], pool.Play({7, 0}));
    EXPECT_EQ(4u, pool.pool.size());
}

TEST_F(EffectPools, ParticlePlayPlacesAtTheWorldPositionFacingUpWhateverTheParent) {
    SceneObject* parent = SceneObject::Create("Owner");
    // The parent is moved and turned so that a position or direction applied as a local one would
    // give a wrong result.
    parent->transform().SetPosition({10, -5, 0});
    parent->transform().SetEulerAngles({0, 0, 30});
    ParticlePool pool;
    pool.parent = parent;
    pool.Init(Burst());
    struct Case {
        Vector2 up;
        float degrees;  // the world turn that points the system's up along it
    };
    // A turn of 90 degrees carries up from (0, 1) to (-1, 0). The length of (0, -2) does not
    // matter, and (0, 0) falls back to straight up. The angles only label failures.
    const Case cases[] = {{{0, 1}, 0}, {{-1, 0}, 90}, {{1, 0}, 270}, {{0, -2}, 180}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        ParticleSystem* ps = pool.Play({3, 4}, c.up);
        ASSERT_NE(nullptr, ps);
        EXPECT_EQ(parent, ps->transform().parent() ? &ps->transform().parent()->gameObject() : nullptr);
        const Vector3 p = ps->transform().position();
        EXPECT_NEAR(3.0f, p.x, 1e-4f);
        EXPECT_NEAR(4.0f, p.y, 1e-4f);
        EXPECT_NEAR(0.0f, p.z, 1e-4f);
        const Vector3 up = ps->transform().up();
        const Vector2 want = c.up.x == 0 && c.up.y == 0 ? Vector2(0, 1) : c.up.normalized();
        EXPECT_NEAR(want.x, up.x, 1e-3f) << c.degrees;
        EXPECT_NEAR(want.y, up.y, 1e-3f) << c.degrees;
        // Frees the system for the next case, so five plays need one member, and a reused system
        // is shown to be placed and turned anew.
        ps->Stop(true);
    }
    EXPECT_EQ(1u, pool.pool.size());
}

TEST_F(EffectPools, ParticlePoolWithoutALiveTemplateOrWithDestroyedMembers) {
    ParticlePool empty;
    empty.Init(std::shared_ptr<Template>());
    EXPECT_EQ(nullptr, empty.Play({0, 0}));

    // A system of the scene as the template: copies play, and once it is gone the pool stops.
    SceneObject* original = SceneObject::Create("Scene Puff");
    auto* source = original->AddComponent<ParticleSystem>();
    // Off at first, so the check after Init shows that Init switches it on in the source itself;
    // the copy then starts without a call.
    source->playOnAwake = false;
    source->looping = false;
    source->rateOverTime = 0.0f;
    source->bursts = {{0.0f, 2}};
    ParticlePool fromScene;
    fromScene.Init(source);
    EXPECT_TRUE(source->playOnAwake);
    ParticleSystem* copy = fromScene.Play({2, 2});
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(source, copy);
    EXPECT_TRUE(copy->isPlaying());
    // Once the step has removed the source, the pool has nothing to copy and answers null.
    engine::Object::Destroy(original);
    world.Step();
    EXPECT_EQ(nullptr, fromScene.Play({2, 2}));

    // Members whose scene ended are dropped, never played.
    ParticlePool pool;
    pool.Init(Burst());
    ParticleSystem* a = pool.Play({0, 0});
    // Stopped first, so it would be next in line for reuse if the pool overlooked its destruction.
    a->Stop(true);
    engine::Object::Destroy(&a->gameObject());
    world.Step();
    ParticleSystem* b = pool.Play({1, 1});
    ASSERT_NE(nullptr, b);
    // The destroyed member was removed before b was added, so dead entries do not pile up.
    EXPECT_EQ(1u, pool.pool.size());
    EXPECT_EQ(b, pool.pool.front().get());
}

TEST_F(EffectPools, AParticlePoolThatKeepsGrowingSaysSoOnce) {
    engine::LogCapture log;
    ParticlePool pool;
    // Looping systems do not finish, so no member becomes free for reuse.
    pool.Init(Burst(1.0f, true));
    // Goes 10 members past the limit. The limit does not block plays, and the further growth does
    // not repeat the warning.
    for (int i = 0; i < ParticlePool::WarnMemberCount + 10; ++i) ASSERT_NE(nullptr, pool.Play({0, 0}));
    EXPECT_EQ(static_cast<size_t>(ParticlePool::WarnMemberCount + 10), pool.pool.size());
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("does the effect ever stop", engine::LogLevel::Warning));
}

TEST_F(EffectPools, AnimatedEffectsComeBackAtTheEndOfTheirAnimationAndAreReusedLastInFirstOut) {
    // At a length of 0.3 s, a plays from 0 to 0.3 s and b from 0.1 to 0.4 s. The checks at 0.25,
    // 0.35 and 0.5 s therefore find both, only b and neither playing.
    PoolAnimatorManager manager(AnimatedEffect("Pop", 0.3f));
    EXPECT_TRUE(manager.templateReturns());
    PoolAnimatorEffect* a = manager.Play({1, 0});
    ASSERT_NE(nullptr, a);
    // An effect points to its manager while it is out, which is how it knows where to return; the
    // pointer is cleared afterwards.
    EXPECT_EQ(&manager, a->manager);
    EXPECT_EQ(Vector3(1, 0, 0), a->transform().position());
    world.StepSeconds(0.1);
    PoolAnimatorEffect* b = manager.Play({2, 0});
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(2, manager.liveCount());
    // Still playing at 0.25 s; back (inactive, no manager) once its state has played through.
    world.StepSeconds(0.15);
    EXPECT_TRUE(a->gameObject().activeSelf());
    world.StepSeconds(0.1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(nullptr, a->manager);
    EXPECT_TRUE(b->gameObject().activeSelf());
    world.StepSeconds(0.15);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(2, manager.idleCount());
    EXPECT_EQ(0, manager.liveCount());
    // The most recently returned first: b, then a, then a new one.
    EXPECT_EQ(b, manager.Play({5, 5}));
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_EQ(Vector3(5, 5, 0), b->transform().position());
    // The state must start from its beginning; left at its end, the effect would go straight back
    // to the pool.
    EXPECT_NEAR(0.0f, b->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1e-6f);
    EXPECT_EQ(a, manager.Play({6, 6}));
    PoolAnimatorEffect* c = manager.Play({7, 7});
    EXPECT_TRUE(c != a && c != b);
}

TEST_F(EffectPools, RestoreIgnoresOtherManagersAndDestroyedEffectsAreSkipped) {
    auto t = AnimatedEffect("Pop2", 0.2f);
    PoolAnimatorManager one(t), two(t);
    PoolAnimatorEffect* e = one.Play({0, 0});
    ASSERT_NE(nullptr, e);
    // Neither call may change anything. If two accepted the effect, it would lie in one manager's
    // idle list while still playing for the other.
    two.Restore(e);
    two.Restore(nullptr);
    EXPECT_EQ(&one, e->manager);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_EQ(0, two.idleCount());
    world.StepSeconds(0.3);
    EXPECT_EQ(1, one.idleCount());
    // Its scene ends: the idle effect goes, the next play makes a new one.
    engine::Object::Destroy(&e->gameObject());
    world.Step();
    // The count covers only living effects, so it drops to 0 without a call to the manager.
    EXPECT_EQ(0, one.idleCount());
    PoolAnimatorEffect* f = one.Play({1, 1});
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->gameObject().activeSelf());
    // A manager that goes first leaves its playing effects unbound, not dangling.
    {
        PoolAnimatorManager shortLived(t);
        PoolAnimatorEffect* g = shortLived.Play({0, 0});
        ASSERT_NE(nullptr, g);
        f = g;
    }
    // The manager's end clears the pointer. With no pool to return to, the effect stays active
    // even after its 0.2 s are over.
    EXPECT_EQ(nullptr, f->manager);
    world.StepSeconds(0.3);
    EXPECT_TRUE(f->gameObject().activeSelf());
}

TEST_F(EffectPools, TemplatesThatCannotComeBackAreReportedWhenThePoolIsMade) {
    {
        engine::LogCapture log;
        PoolAnimatorManager fine(AnimatedEffect("Fine", 0.2f));
        EXPECT_TRUE(fine.templateReturns());
        EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
        EXPECT_EQ(0, log.Count(engine::LogLevel::Warning));
    }
    {
        engine::LogCapture log;
        // At speed 0 the state makes no progress towards its end. This is found from the template
        // before anything plays, and the message names the layer and state so the content can be
        // located.
        PoolAnimatorManager stuck(AnimatedEffect("Stuck", 0.2f, 0.0f));
        EXPECT_FALSE(stuck.templateReturns());
        EXPECT_TRUE(log.Contains("never returns to its pool", engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains("Base Layer.play", engine::LogLevel::Error));
    }
    {
        engine::LogCapture log;
        auto t = Template::FromJson(nlohmann::json::parse(R"({"name": "Still", "components": [
            {"type": "PoolAnimatorEffect"}]})"));
        PoolAnimatorManager noAnimator(t);
        EXPECT_FALSE(noAnimator.templateReturns());
        EXPECT_TRUE(log.Contains("has no Animator", engine::LogLevel::Error));
    }
    {
        // Without the effect component one is added, so the effect still comes back.
        engine::LogCapture log;
        // The last argument leaves the component out. The pool can make up for that, so it warns
        // instead of reporting an error.
        PoolAnimatorManager bare(AnimatedEffect("Bare", 0.2f, 1.0f, false));
        EXPECT_TRUE(log.Contains("has no PoolAnimatorEffect", engine::LogLevel::Warning));
        PoolAnimatorEffect* e = bare.Play({0, 0});
        ASSERT_NE(nullptr, e);
        world.StepSeconds(0.3);
        EXPECT_FALSE(e->gameObject().activeSelf());
        EXPECT_EQ(1, bare.idleCount());
    }
    // A null template is accepted here, and Play then answers null.
    PoolAnimatorManager none(nullptr);
    EXPECT_EQ(nullptr, none.Play({0, 0}));
}

TEST_F(EffectPools, TooManyAnimatedEffectsAtOnceAreReportedOnce) {
    engine::LogCapture log;
    // With a length of 10 s and no steps in the loop, no effect can end, so the live count equals
    // the number of plays.
    PoolAnimatorManager manager(AnimatedEffect("Long", 10.0f));
    for (int i = 0; i < PoolAnimatorManager::WarnLiveCount + 5; ++i) ASSERT_NE(nullptr, manager.Play({0, 0}));
    EXPECT_EQ(PoolAnimatorManager::WarnLiveCount + 5, manager.liveCount());
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("does the effect ever end", engine::LogLevel::Warning));
}

TEST_F(EffectPools, ShippedBurstsReplayTheirParticlesWhenReused) {
    for (const char* path :
         {"templates/effects/PodBurst.template.json", "templates/effects/SeedBurst.template.json"}) {
        engine::LogCapture log;
        PoolAnimatorManager manager(engine::Assets::Load<Template>(path));
        EXPECT_TRUE(manager.templateReturns()) << path;
        EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << path;
        PoolAnimatorEffect* e = manager.Play({0, 0});
        ASSERT_NE(nullptr, e) << path;
        auto* particles = e->gameObject().GetComponentInChildren<ParticleSystem>();
        ASSERT_NE(nullptr, particles) << path;
        world.Step();
        EXPECT_GT(particles->particleCount(), 0) << path;
        world.StepSeconds(2.0);
        EXPECT_FALSE(e->gameObject().activeSelf()) << path;
        EXPECT_EQ(e, manager.Play({4, 0})) << path;
        world.Step();
        // Reuse has to start the burst again; otherwise the animation would run without its
        // particles.
        EXPECT_TRUE(particles->isPlaying()) << path;
        EXPECT_GT(particles->particleCount(), 0) << path;
        // The first play was at x = 0, so particles near 4 belong to the new one. The margin of 1
        // allows for their spread.
        EXPECT_NEAR(4.0f, particles->WorldPositionOf(particles->particles().front()).x, 1.0f) << path;
    }
}

TEST_F(EffectPools, AParticlePoolReadsFromContentAndTheShippedEffectsBuildCleanly) {
    // An owner's content names the pool's template, cooldown and tag.
    ParticlePool pool;
    engine::LoadContext ctx;
    ctx.file = "test.json";
    // Asset references in the JSON are resolved through this function, which passes on the type
    // the field asks for.
    ctx.loadAsset = [](const std::string& p, std::type_index t) { return engine::Assets::Load(p, t); };
    // The reader is given only a type and an address, so this also checks that template, cooldown
    // and colorIndex are known as field names of the pool.
    engine::detail::RecordFromJson(typeid(ParticlePool), &pool, nlohmann::json::parse(R"({
        "template": {"asset": "templates/effects/HitSparks.template.json"}, "cooldown": 0.25, "colorIndex": 2})"),
                                   ctx);
    ASSERT_TRUE(pool.effectTemplate);
    EXPECT_EQ(0.25f, pool.cooldown);
    EXPECT_EQ(2, pool.colorIndex);
    pool.Init(pool.effectTemplate);
    // 0.3 s clears the 0.25 s cooldown, which has been running since Init.
    world.StepSeconds(0.3);
    ParticleSystem* sparks = pool.Play({0, 0}, {1, 0});
    ASSERT_NE(nullptr, sparks);
    world.Step();
    ASSERT_GT(sparks->particleCount(), 0);
    // The cone follows the up direction given: every spark flies right.
    for (const auto& p : sparks->particles()) EXPECT_GT(p.velocity.x, 0.0f);

    // Capturing starts here, so the counts below leave out the pool tested above.
    engine::LogCapture log;
    for (const char* path :
         {"templates/effects/GrowthAppeal.template.json", "templates/effects/HitSparks.template.json",
          "templates/effects/ChargeRing.template.json", "templates/effects/PodBurst.template.json",
          "templates/effects/SeedBurst.template.json"}) {
        auto t = engine::Assets::Load<Template>(path);
        ASSERT_TRUE(t) << path;
        EXPECT_NE(nullptr, engine::Instantiate(*t)) << path;
    }
    // Running for half a second also catches messages raised by updates, not just by loading.
    world.StepSeconds(0.5);
    EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
    EXPECT_EQ(0, log.Count(engine::LogLevel::Warning));
}

}  // namespace
