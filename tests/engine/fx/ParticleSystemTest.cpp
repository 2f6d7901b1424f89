// Particle emitters on the null device: seeded values over time, emission, spaces, stopping,
// shapes, content and drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

// Common ground for these tests. gtest builds a new fixture for each test, so the world member
// exists before the test body creates objects in it, and nothing carries over from one test to the
// next.
class ParticleFixture : public ::testing::Test {
protected:
    // A stopped, empty system with a fixed seed, to be configured and then played.
    ParticleSystem* Make(const char* name = "Particles") {
        // The system is emptied before the seed and fields are set, so that no particle made on
        // creation with default values reaches a test.
        auto* ps = SceneObject::Create(name)->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->randomSeed = 7;
        // With the rate at zero, particles come only from bursts, from Emit or from a rate the
        // test sets itself, which keeps the expected counts exact.
        ps->rateOverTime = 0.0f;
        return ps;
    }
    // Steps in small even slices, as frames do.
    static void Run(ParticleSystem& ps, float seconds, float dt = 0.01f) {
        // The float quotient may land just under a whole number, and plain truncation would then
        // lose a step. A span of zero gives no steps at all.
        int n = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i) ps.Simulate(dt);
    }

    testing_support::TestWorld world;
};

// One particle launched straight up with gravity; its height, size and colour at chosen ages.
TEST_F(ParticleFixture, SeededParticleFollowsItsModulesOverTime) {
    ParticleSystem* ps = Make();
    // An edge of zero radius starts the particle at x = 0 and aims it straight up, so height alone
    // carries the motion.
    ps->shape = ParticleShape::Edge;
    ps->radius = 0.0f;
    ps->startSpeed = 10.0f;
    ps->startLifetime = 2.0f;
    ps->startSize = 2.0f;
    ps->gravityModifier = 1.0f;
    ps->sizeOverLifetimeEnabled = true;
    // Curve time is the fraction of life used up: at age 0.5 of 2 seconds it is 0.25, the curve
    // gives 0.75, and the size is 2 * 0.75 = 1.5.
    ps->sizeOverLifetime = MinMaxCurve(AnimationCurve::Linear(0, 1, 1, 0));
    ps->colorOverLifetimeEnabled = true;
    Gradient g;
    g.SetKeys({{Color(1, 0, 0, 1), 0.0f}, {Color(0, 0, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ps->colorOverLifetime = MinMaxGradient(g);
    ps->bursts = {{0.0f, 1}};
    ps->Play();
    // A step of zero length fires the burst due at time 0 without ageing the particle, so the
    // first row can check it at age 0.
    ps->Simulate(0.0f);
    ASSERT_EQ(ps->particleCount(), 1);

    struct Row {
        float age, y, size, red, blue, alpha;
    };
    // y = v t - g t^2 / 2; the stepping may drift by g t dt / 2 at most.
    const Row rows[] = {
        {0.0f, 0.0f, 2.0f, 1.0f, 0.0f, 1.0f},
        {0.5f, 10 * 0.5f - 0.5f * 9.81f * 0.25f, 1.5f, 0.75f, 0.25f, 0.75f},
        {1.0f, 10 * 1.0f - 0.5f * 9.81f, 1.0f, 0.5f, 0.5f, 0.5f},
        {1.5f, 10 * 1.5f - 0.5f * 9.81f * 2.25f, 0.5f, 0.25f, 0.75f, 0.25f},
    };
    float at = 0.0f;
    for (const Row& r : rows) {
        // Ages in the table count from birth, so only the difference from the previous row is run;
        // the first row runs nothing.
        Run(*ps, r.age - at);
        at = r.age;
        SCOPED_TRACE(r.age);
        ASSERT_EQ(ps->particleCount(), 1);
        const auto& p = ps->particles()[0];
        EXPECT_NEAR(p.age, r.age, 1e-3f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
        // The allowance grows with age because the stepping error does: at 1.5 s it is 0.5 * 9.81
        // * 1.5 * 0.01, about 0.074, plus a small margin for rounding.
        EXPECT_NEAR(p.position.y, r.y, 0.5f * 9.81f * r.age * 0.01f + 1e-3f);
        EXPECT_NEAR(ps->SizeOf(p), r.size, 1e-2f);
        Color c = ps->ColorOf(p);
        EXPECT_NEAR(c.r, r.red, 1e-2f);
        EXPECT_NEAR(c.b, r.blue, 1e-2f);
        EXPECT_NEAR(c.a, r.alpha, 1e-2f);
    }
    // Brings the age to 2.1 s, just past the lifetime of 2.
    Run(*ps, 0.6f);
    EXPECT_EQ(ps->particleCount(), 0) << "a particle goes when its lifetime is over";
}

TEST_F(ParticleFixture, SameSeedGivesSameParticlesAndRangesSpread) {
    // Both systems get the same settings and the same calls in the same order, since equal seeds
    // give equal particles only when the random draws line up. Nothing is simulated, so the start
    // values are read as they were drawn.
    auto setup = [&](ParticleSystem* ps) {
        ps->shape = ParticleShape::Circle;
        ps->startSize = MinMaxCurve(1.0f, 3.0f);
        ps->startSpeed = MinMaxCurve(2.0f, 4.0f);
        ps->startColor = MinMaxGradient(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
        ps->startLifetime = 10.0f;
        ps->Play();
        ps->Emit(40);
    };
    ParticleSystem* a = Make("A");
    ParticleSystem* b = Make("B");
    setup(a);
    setup(b);
    // Both begin outside the size range of 1 to 3, so the first particle replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 40; ++i) {
        const auto& pa = a->particles()[i];
        const auto& pb = b->particles()[i];
        // Exact equality is meant here: the same seed has to repeat the same arithmetic, not
        // merely come close.
        EXPECT_EQ(pa.position.x, pb.position.x);
        EXPECT_EQ(pa.startSize, pb.startSize);
        ASSERT_GE(pa.startSize, 1.0f);
        ASSERT_LE(pa.startSize, 3.0f);
        float speed = pa.velocity.magnitude();
        ASSERT_GE(speed, 2.0f - 1e-4f);
        ASSERT_LE(speed, 4.0f + 1e-4f);
        // A blend of pure red and pure green by t is (1 - t, t, 0), so the two channels add up to
        // 1 wherever the colour falls between them.
        EXPECT_NEAR(pa.startColor.r + pa.startColor.g, 1.0f, 1e-4f);
        lo = std::min(lo, pa.startSize);
        hi = std::max(hi, pa.startSize);
    }
    // Guards against a range that collapses to one value. For even draws, the chance that none of
    // 40 falls in the lowest quarter is about one in 100,000, and the fixed seed makes the outcome
    // repeat.
    EXPECT_LT(lo, 1.5f);
    EXPECT_GT(hi, 2.5f);
    // The new seed is set before the clear and Play, so that the restarted system draws from it.
    // System b still holds its particles from seed 7 for comparison.
    a->randomSeed = 8;
    a->Stop(true);
    a->Play();
    a->Emit(1);
    EXPECT_NE(a->particles()[0].startSize, b->particles()[0].startSize) << "another seed, other particles";
}

TEST_F(ParticleFixture, RateAndBurstsOverLoops) {
    struct Row {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float duration;
        bool looping;
        float runFor;
        int alive;
        bool emitting;
    };
    // Worked counts: two bursts and a rate give 3 + 2 + 4 * 0.5 = 7; a one-second loop run for 2.5
    // s fires at 0, 1 and 2, so 3 * 3 = 9; without looping, emission ends after one second with 10
    // + 1 = 11.
    const Row rows[] = {
        {"rate alone", 10.0f, {}, 5.0f, true, 1.0f, 10, true},
        {"burst not yet due", 0.0f, {{0.5f, 5}}, 5.0f, true, 0.4f, 0, true},
        {"burst due", 0.0f, {{0.5f, 5}}, 5.0f, true, 0.6f, 5, true},
        {"two bursts and a rate", 4.0f, {{0.0f, 3}, {0.25f, 2}}, 5.0f, true, 0.5f, 7, true},
        {"a burst each loop", 0.0f, {{0.0f, 3}}, 1.0f, true, 2.5f, 9, true},
        {"no loop ends emission", 10.0f, {{0.5f, 1}}, 1.0f, false, 3.0f, 11, false},
        {"maximum count holds", 1000.0f, {}, 5.0f, true, 1.0f, 50, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ParticleSystem* ps = Make(r.what);
        ps->rateOverTime = r.rate;
        ps->bursts = r.bursts;
        ps->duration = r.duration;
        ps->looping = r.looping;
        // Far longer than the longest run of 3 s, so no particle dies and the live count equals
        // the number emitted.
        ps->startLifetime = 100.0f;
        // Above the counts of the other rows, so only the last one, which asks for about 1000,
        // meets the limit.
        ps->maxParticles = 50;
        ps->Play();
        Run(*ps, r.runFor, 0.0625f);  // steps exact in binary, so the rate sums exactly
        EXPECT_EQ(ps->particleCount(), r.alive);
        EXPECT_EQ(ps->isEmitting(), r.emitting);
    }
}

TEST_F(ParticleFixture, WorldParticlesStayWhenTheEmitterMovesLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSystem* ps = Make();
        ps->simulationSpace = space;
        // Without speed, a change in world position can come only from the emitter being moved.
        ps->startSpeed = 0.0f;
        ps->startLifetime = 10.0f;
        ps->transform().SetPosition({1, 2, 0});
        ps->Play();
        ps->Emit(1);
        Vector3 before = ps->WorldPositionOf(ps->particles()[0]);
        EXPECT_NEAR(before.x, 1.0f, 1e-5f);
        EXPECT_NEAR(before.y, 2.0f, 1e-5f);
        ps->transform().SetPosition({6, 2, 0});
        ps->Simulate(0.1f);
        Vector3 after = ps->WorldPositionOf(ps->particles()[0]);
        // A local particle is carried along by the emitter from x = 1 to x = 6, while a world
        // particle keeps the place where it was born.
        EXPECT_NEAR(after.x, space == ParticleSpace::World ? 1.0f : 6.0f, 1e-5f);
        // The mesh is drawn where the particles are seen.
        ps->UpdateMesh();
        Bounds b = ps->bounds();
        // The system has a single particle, so the centre of the mesh bounds must be that
        // particle's own world position.
        EXPECT_NEAR(b.center.x, after.x, 1e-4f);
    }
}

TEST_F(ParticleFixture, StopWithAndWithoutClearing) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        ParticleSystem* ps = Make();
        ps->rateOverTime = 20.0f;
        ps->startLifetime = 1.0f;
        ps->Play();
        Run(*ps, 0.5f);
        ASSERT_GT(ps->particleCount(), 0);
        ps->Stop(clear);
        EXPECT_FALSE(ps->isEmitting());
        // Stopped means both no longer emitting and empty. Without clearing, the particles still
        // alive hold that state back until the last of them dies.
        EXPECT_EQ(ps->isStopped(), clear);
        EXPECT_EQ(ps->particleCount() == 0, clear);
        int left = ps->particleCount();
        Run(*ps, 0.5f);
        // The count may fall as old particles expire but may not rise; for the cleared system this
        // compares zero with zero.
        EXPECT_LE(ps->particleCount(), left) << "nothing new after Stop";
        // Together with the run before it this makes 1.1 s since Stop, longer than the lifetime of
        // 1, so even the youngest particle is gone.
        Run(*ps, 0.6f);
        EXPECT_TRUE(ps->isStopped()) << "the last ones live out their time";
        ps->Emit(2);
        EXPECT_EQ(ps->particleCount(), 2) << "Emit works while stopped";
        EXPECT_FALSE(ps->isEmitting());
    }
}

// A pooled effect coming back: activating the object again restarts a play-on-awake system.
TEST_F(ParticleFixture, ActivatedAgainAPlayOnAwakeSystemStartsOver) {
    for (bool onAwake : {true, false}) {
        SCOPED_TRACE(onAwake);
        ParticleSystem* ps = Make();
        ps->playOnAwake = onAwake;
        ps->looping = false;
        ps->duration = 1.0f;
        ps->startLifetime = 5.0f;
        ps->bursts = {{0.0f, 3}};
        // Played by hand so that both variants reach the same state whatever playOnAwake says; the
        // flag then matters only on reactivation.
        ps->Play();
        // Past the duration of 1 s but well within the lifetime of 5, so emission is over while
        // the three particles remain.
        Run(*ps, 1.5f);
        ASSERT_FALSE(ps->isEmitting());
        ASSERT_EQ(3, ps->particleCount());
        ps->gameObject().SetActive(false);
        ps->gameObject().SetActive(true);
        EXPECT_EQ(onAwake, ps->isEmitting());
        // A restart clears at once but its burst waits for the next simulated step, hence zero
        // here and three again after the short run below. Without play-on-awake the old three are
        // simply kept.
        EXPECT_EQ(onAwake ? 0 : 3, ps->particleCount()) << "the old particles go with a restart";
        Run(*ps, 0.05f);
        EXPECT_EQ(3, ps->particleCount());
        // Switching only the component off and on keeps what it has.
        ps->Stop(false);
        ps->SetEnabled(false);
        ps->SetEnabled(true);
        // The Stop above ended the emission of the restarted system, so any emission seen here
        // would have to come from switching the component back on.
        EXPECT_FALSE(ps->isEmitting());
        EXPECT_EQ(3, ps->particleCount());
    }
}

TEST_F(ParticleFixture, ShapesPlaceAndAimParticles) {
    const float kPi = 3.14159265f;
    for (ParticleShape shape :
         {ParticleShape::Point, ParticleShape::Circle, ParticleShape::Edge, ParticleShape::Cone}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ParticleSystem* ps = Make();
        ps->shape = shape;
        ps->radius = 2.0f;
        ps->angle = 30.0f;
        ps->startSpeed = 1.0f;
        ps->startLifetime = 10.0f;
        // Leaves room for all 300, so the limit cannot thin out the sample.
        ps->maxParticles = 500;
        ps->Play();
        ps->Emit(300);
        // The speed is 1, so no upward velocity can exceed the starting value of minVy. No step is
        // run after Emit, so the positions measured are the starting ones.
        float maxAngle = 0, maxR = 0, minVy = 1;
        for (const auto& p : ps->particles()) {
            ASSERT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
            float r = p.position.magnitude();
            maxR = std::max(maxR, r);
            minVy = std::min(minVy, p.velocity.y);
            // The angle is measured from straight up, and fabs folds left and right together: a
            // velocity of (0.5, 0.866) counts as 30 degrees.
            maxAngle = std::max(maxAngle, std::fabs(std::atan2(-p.velocity.x, p.velocity.y)) * 180.0f / kPi);
            switch (shape) {
                case ParticleShape::Point:
                    ASSERT_LT(r, 1e-5f);
                    break;
                case ParticleShape::Circle:
                    ASSERT_LE(r, 2.0f + 1e-4f);
                    if (r > 1e-3f) {
                        // The cross product is zero when velocity and position lie on one line, so
                        // particles move along their own radius. Close to the centre that
                        // direction is not well defined, which is why tiny radii are left out.
                        ASSERT_NEAR(p.velocity.x * p.position.y - p.velocity.y * p.position.x, 0, 1e-3f);
                    }
                    break;
                // Both shapes start particles on a flat line from -2 to 2 and differ only in aim,
                // which is checked after the loop.
                case ParticleShape::Edge:
                case ParticleShape::Cone:
                    ASSERT_EQ(p.position.y, 0.0f);
                    ASSERT_LE(std::fabs(p.position.x), 2.0f);
                    break;
            }
        }
        if (shape == ParticleShape::Edge) {
            // With speed 1, a smallest upward part of 1 means that all particles go straight up.
            EXPECT_NEAR(minVy, 1.0f, 1e-5f);
        }
        if (shape == ParticleShape::Cone) {
            EXPECT_LE(maxAngle, 30.0f + 1e-3f);
            // The upper bound alone would also pass if everything went straight up, so the spread
            // has to come near the limit as well.
            EXPECT_GT(maxAngle, 25.0f);
        }
        if (shape == ParticleShape::Point || shape == ParticleShape::Circle) {
            EXPECT_LT(minVy, -0.9f) << "all around";
        }
        if (shape == ParticleShape::Circle) {
            EXPECT_GT(maxR, 1.8f);
        }
    }
}

TEST_F(ParticleFixture, OverLifetimeVelocityAndRotation) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 0.0f;
    ps->startLifetime = 4.0f;
    ps->startRotation = 10.0f;
    ps->velocityOverLifetimeEnabled = true;
    ps->velocityOverLifetimeX = 2.0f;
    ps->rotationOverLifetimeEnabled = true;
    // The curve gives degrees per second over the fraction of life, so two of the four seconds
    // reach only its middle.
    ps->rotationOverLifetime = MinMaxCurve(AnimationCurve::Linear(0, 0, 1, 90), 1.0f);
    ps->Play();
    ps->Emit(1);
    Run(*ps, 2.0f);
    const auto& p = ps->particles()[0];
    // The module adds 2 units per second for 2 seconds, on top of a start speed of zero.
    EXPECT_NEAR(p.position.x, 4.0f, 1e-2f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
    // the rate rises from 0 to 45 degrees/s over the first half: 45 degrees on top of 10
    EXPECT_NEAR(p.rotation, 55.0f, 0.5f);
    EXPECT_NEAR(p.velocity.x, 0.0f, 1e-6f) << "the module moves, it does not accelerate";
}

TEST_F(ParticleFixture, ContentFormsAndPlayOnAwake) {
    // The fields cover the forms a value can take in content: a plain number, a pair for a range,
    // a curve with a multiplier, a gradient, and enum values by name.
    auto roots = world.BuildFromText(R"({"objects": [{"id": 1, "name": "Seeds", "components": [
        {"type": "ParticleSystem", "fields": {
            "randomSeed": 3, "looping": false, "duration": 1, "shape": "Cone", "angle": 10,
            "startLifetime": [1, 2], "startSize": {"curve": [[0, 1], [1, 3]], "multiplier": 2},
            "startColor": ["#FF0000", "#00FF00"], "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 12}], "simulationSpace": "World",
            "colorOverLifetimeEnabled": true,
            "colorOverLifetime": {"gradient": {"colorKeys": [{"time": 0, "color": "#FFFFFF"}],
                                  "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}}}}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* ps = roots[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->shape, ParticleShape::Cone);
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(ps->startLifetime.mode, MinMaxMode::TwoConstants);
    // Halfway along, the curve from 1 to 3 gives 2, and the multiplier of 2 makes it 4.
    EXPECT_NEAR(ps->startSize.Evaluate(0.5f, 0.0f), 4.0f, 1e-4f);
    EXPECT_TRUE(ps->isEmitting()) << "plays on awake";
    // The burst at time 0 fires on the first step, not on creation. With a rate of zero it
    // accounts for all twelve particles.
    world.Step();
    ASSERT_EQ(ps->particleCount(), 12);
    for (const auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
        EXPECT_NEAR(p.startSize, 2.0f, 1e-4f) << "start values read at emitter time 0";
    }
    world.StepSeconds(1.2);
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleFixture, DrawsOneMeshPerSystem) {
    auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(10);
    // The camera is not moved after creation, and a near plane behind it keeps things at its own
    // depth in view.
    cam->SetNearClipPlane(-10);
    cam->SetFarClipPlane(10);
    ParticleSystem* ps = Make();
    ps->startSpeed = 0.0f;
    ps->startLifetime = 10.0f;
    ps->startSize = 0.5f;
    ps->maxParticles = 2000;
    ps->Play();
    ps->Emit(1000);
    world.Step();
    // The cast is unchecked and holds only while the test world renders through a
    // NullRenderDevice.
    auto& device = *static_cast<NullRenderDevice*>(RenderModule::main()->device());
    const DeviceStats& s = device.lastFrameStats();
    EXPECT_EQ(s.drawCalls, 1);
    // A quad takes two triangles, so 1000 particles need at least 2000. The single draw call shows
    // that they share one mesh.
    EXPECT_GE(s.triangles, 2000);
    // Every live quad is a square of the particle's size around it.
    const Mesh& m = ps->mesh();
    ASSERT_GE(m.vertexCount(), 4000);
    const auto& v = m.vertices();
    // Particle i owns the four vertices from i * 4: particle 97 has its left edge at vertex 388
    // and its top edge at 390, each half of 0.5 away from the centre. The stride of 97 samples
    // eleven particles across the buffer.
    for (int i = 0; i < 1000; i += 97) {
        Vector3 c = ps->particles()[i].position;
        EXPECT_NEAR(v[i * 4 + 0].x, c.x - 0.25f, 1e-4f);
        EXPECT_NEAR(v[i * 4 + 2].y, c.y + 0.25f, 1e-4f);
    }
    ps->Stop(true);
    world.Step();
    EXPECT_EQ(device.lastFrameStats().drawCalls, 0) << "nothing drawn without particles";
}

}  // namespace
