// The swing trail: positions stored as the player turns about the anchor, the wedge's vertices,
// colours and fan after scripted swings, the fade after the swing, the bond to its own rope,
// the radar hint, and the loop check of trigger mode.
//
// The player is posed: its behaviour is switched off and its body made kinematic, and each
// frame (one physics step of 0.02 s) puts it at the next point of the scripted swing.

#include <algorithm>
#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelGameMode.h"
#include "player/SilkBehaviour.h"
#include "player/TrailBehaviour.h"
#include "world/SpectraBehaviour.h"

namespace player_test {
namespace {

using Tamsel::SilkBehaviour;
using Tamsel::TrailBehaviour;

class SwingTrail : public PlayerWorld {
protected:
    void SetUp() override {
        world.clock().SetStep(0.02);
        StartMode(Tamsel::GameMode::BoundaryMode::None);
        engine::SceneObject* o = engine::SceneObject::Create("Anchor");
        o->transform().SetPosition({anchor.x, anchor.y, 0.0f});
        host = o->AddComponent<CountingObject>();
        PlayerBehaviour* p = Spawn(anchor + Vector2(0, radius), false);
        ASSERT_NE(p, nullptr);
        p->SetEnabled(false);
        p->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        p->currentAnchor = PlayerBehaviour::AnchorInfo(host, anchor, {0, 1}, true);
        p->DEBUG_SetState(PlayerState::Swinging);
        silkTemplate = engine::Assets::Load<engine::Template>("templates/Silk.template.json");
    }

    // A new rope at the anchor, held by the player, as the player's swing makes one.
    TrailBehaviour* NewRope(TrailBehaviour::Mode mode = TrailBehaviour::Mode::Default) {
        engine::SceneObject* o = engine::Instantiate(*silkTemplate);
        SilkBehaviour* rope = o ? o->GetComponent<SilkBehaviour>() : nullptr;
        EXPECT_NE(rope, nullptr);
        if (!rope) return nullptr;
        rope->SetPosition(anchor);
        player->silk = rope;
        TrailBehaviour* t = rope->trail.get();
        EXPECT_NE(t, nullptr);
        if (t && mode == TrailBehaviour::Mode::Radar) t->SetRadarEnabled();
        if (t && mode == TrailBehaviour::Mode::Trigger) t->SetTriggerEnabled();
        return t;
    }
    Vector2 On(float theta, float r) const { return anchor + Vector2(std::sin(theta), std::cos(theta)) * r; }
    // One frame with the player at maths angle theta (clockwise from +Y) at distance r.
    void StepAt(float theta, float r) {
        player->SetPosition(On(theta, r));
        player->SetVelocity({0, 0});
        world.Step();
    }
    // `steps` frames turning by `turn` radians each, from angle `theta` (left at the end).
    void Swing(float& theta, float turn, int steps, float r) {
        for (int i = 0; i < steps; ++i) {
            theta += turn;
            StepAt(theta, r);
        }
    }
    static Vector2 At(const engine::Mesh& m, int i) {
        const engine::Vector3 v = m.vertices()[static_cast<size_t>(i)];
        return {v.x, v.y};
    }

    const Vector2 anchor{2, 5};
    const float radius = 4.0f;
    CountingObject* host = nullptr;
    std::shared_ptr<engine::Template> silkTemplate;
};

TEST_F(SwingTrail, PositionsAreStoredEachTimeTheDirectionTurnedByATenthOfARadian) {
    // Per row: the turn per step and the positions stored after ten steps. The first step
    // always stores one: the trail starts at the anchor, whose direction is none.
    struct Row {
        float turn;
        int stored;
    };
    const Row rows[] = {{0.15f, 10}, {-0.15f, 10}, {0.04f, 4}, {0.0f, 1}, {0.11f, 10}, {0.09f, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.turn);
        TrailBehaviour* t = NewRope();
        ASSERT_NE(t, nullptr);
        float theta = 0.0f;
        // The straight pull moves out along one direction: only the first is stored.
        for (int i = 0; i < 10; ++i) {
            theta += r.turn;
            StepAt(theta, radius + (r.turn == 0.0f ? 0.2f * static_cast<float>(i) : 0.0f));
        }
        EXPECT_EQ(static_cast<int>(t->trail.size()), r.stored);
        EXPECT_TRUE(t->generatingTrail);
        if (r.stored == 1) {
            EXPECT_EQ(t->vertCount, 0) << "one position builds no mesh";
        }
    }
}

TEST_F(SwingTrail, TheWedgeFansFromTheAnchorOverTheStoredPositionsToThePlayer) {
    TrailBehaviour* t = NewRope();
    ASSERT_NE(t, nullptr);
    float theta = 0.0f;
    Swing(theta, 0.15f, 2, radius);
    ASSERT_EQ(t->trail.size(), 2u);
    ASSERT_NE(t->mesh, nullptr);
    EXPECT_EQ(t->vertCount, 4) << "anchor, two positions, player";
    const auto& tri = t->mesh->GetIndices();
    ASSERT_EQ(tri.size(), 384u);
    const std::vector<uint32_t> firstSlots(tri.begin(), tri.begin() + 12);
    EXPECT_EQ(firstSlots, (std::vector<uint32_t>{0, 0, 0, 0, 0, 1, 0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(std::all_of(tri.begin() + 12, tri.end(), [](uint32_t i) { return i == 0; }));

    Swing(theta, 0.15f, 3, radius);
    ASSERT_EQ(t->trail.size(), 5u);
    const engine::Mesh& m = *t->mesh;
    EXPECT_EQ(t->vertCount, 7);
    EXPECT_EQ(m.vertexCount(), 128);
    EXPECT_NEAR(At(m, 0).x, anchor.x, 1e-4f);
    EXPECT_NEAR(At(m, 0).y, anchor.y, 1e-4f);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const Vector2 expected = On(0.15f * static_cast<float>(k + 1), radius);
        EXPECT_NEAR(At(m, k + 1).x, expected.x, 1e-3f);
        EXPECT_NEAR(At(m, k + 1).y, expected.y, 1e-3f);
        // Stored at step k + 1 with a life of 1 s, aged one step each step since.
        EXPECT_NEAR(m.colors()[static_cast<size_t>(k + 1)].a, 1.0f - 0.02f * static_cast<float>(5 - k),
                    1e-4f);
        EXPECT_NEAR(t->trail[static_cast<size_t>(k)].dist, radius, 1e-3f);
    }
    // The first is stored from the anchor's own point, which has no direction: it takes the
    // turn of the second.
    EXPECT_NEAR(t->trail[0].angle, -0.15f, 1e-3f);
    EXPECT_NEAR(t->trail[1].angle, -0.15f, 1e-3f) << "clockwise turns are negative";
    EXPECT_NEAR(At(m, 6).x, On(theta, radius).x, 1e-3f) << "the last vertex is the player";
    EXPECT_EQ(m.colors()[0], engine::Color(0, 1, 1, 0));
    EXPECT_EQ(m.colors()[6], engine::Color(1, 1, 1, 1));
    const engine::Bounds b = m.bounds();
    EXPECT_NEAR(b.min().y, anchor.y, 1e-3f) << "the bounds hold this wedge alone";
    EXPECT_EQ(t->gameObject().transform().parent(), nullptr) << "detached from the rope";
    EXPECT_EQ(t->gameObject().layer(), Tamsel::Layers::Renderables);
}

TEST_F(SwingTrail, TriggerPositionsLiveTwiceAsLongAndTheirAlphaStaysInRange) {
    struct Row {
        TrailBehaviour::Mode mode;
        float life;
    };
    for (const Row r : {Row{TrailBehaviour::Mode::Default, 1.0f}, Row{TrailBehaviour::Mode::Trigger, 2.0f}}) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        TrailBehaviour* t = NewRope(r.mode);
        ASSERT_NE(t, nullptr);
        float theta = 0.0f;
        Swing(theta, 0.15f, 10, radius);
        EXPECT_NEAR(t->trail[0].time, r.life - 0.2f, 1e-4f);
        // The colour of a position is its remaining life, clamped to 0..1.
        EXPECT_NEAR(t->mesh->colors()[1].a, std::min(1.0f, r.life - 0.2f), 1e-4f);
        // A straight pull for 1 s: the oldest positions expire and the wedge shrinks.
        for (int i = 0; i < 50; ++i) StepAt(theta, radius + 0.01f * static_cast<float>(i));
        if (r.mode == TrailBehaviour::Mode::Default) {
            EXPECT_LE(t->trail.size(), 2u) << "only the tail and the newest remain";
            EXPECT_LE(t->vertCount, 4);
            const auto& tri = t->mesh->GetIndices();
            EXPECT_TRUE(std::all_of(tri.begin() + 3 * t->vertCount, tri.end(), [](uint32_t i) {
                return i == 0;
            })) << "the slots past the wedge are zeroed when it shrinks";
        } else {
            EXPECT_EQ(t->trail.size(), 10u) << "still alive after 1.2 s";
        }
    }
}

TEST_F(SwingTrail, AfterTheSwingTheWedgeFadesForAThirdOfASecondAndGoes) {
    TrailBehaviour* t = NewRope();
    ASSERT_NE(t, nullptr);
    float theta = 0.0f;
    Swing(theta, 0.15f, 5, radius);
    engine::Ref<TrailBehaviour> ref(t);
    player->DEBUG_SetState(PlayerState::Flying);
    world.Step();
    ASSERT_TRUE(ref);
    EXPECT_FALSE(t->generatingTrail);
    EXPECT_NEAR(t->fadeOutTime, 1.0f - 0.06f, 1e-4f);
    EXPECT_NEAR(t->mesh->colors()[static_cast<size_t>(t->vertCount - 1)].a, t->fadeOutTime, 1e-5f);
    player->DEBUG_SetState(PlayerState::Swinging);
    world.Step();
    EXPECT_FALSE(t->generatingTrail) << "a trail that stopped never starts again";
    EXPECT_EQ(t->trail.size(), 5u);
    int frames = 2;
    while (ref && frames < 40) {
        world.Step();
        ++frames;
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(frames, 17) << "1 / (3 x 0.02) = 16.7 steps of fading, then destroyed at the frame's end";
}

TEST_F(SwingTrail, ATrailFollowsOnlyItsOwnRope) {
    TrailBehaviour* first = NewRope();
    ASSERT_NE(first, nullptr);
    float theta = 0.0f;
    Swing(theta, 0.15f, 4, radius);
    ASSERT_EQ(first->trail.size(), 4u);
    // A new swing while the old rope still exists (a rope fades for a while after its snap).
    TrailBehaviour* second = NewRope();
    ASSERT_NE(second, nullptr);
    Swing(theta, 0.15f, 3, radius);
    EXPECT_FALSE(first->generatingTrail);
    EXPECT_EQ(first->trail.size(), 4u) << "the new swing never feeds the old trail";
    EXPECT_TRUE(second->generatingTrail);
    EXPECT_EQ(second->trail.size(), 3u);
}

TEST_F(SwingTrail, AtMostTheNewestPositionsFitTheWedge) {
    // 100 steps a second for 1.5 s in trigger mode (life 2 s): 150 positions, 126 drawn.
    const float step = engine::Time::fixedDeltaTime();
    engine::Time::SetFixedDeltaTime(0.01f);
    world.clock().SetStep(0.01);
    TrailBehaviour* t = NewRope(TrailBehaviour::Mode::Trigger);
    ASSERT_NE(t, nullptr);
    float theta = 0.0f;
    Swing(theta, 0.15f, 150, radius);
    engine::Time::SetFixedDeltaTime(step);
    ASSERT_EQ(t->trail.size(), 150u);
    EXPECT_EQ(t->vertCount, TrailBehaviour::BufferSize);
    const engine::Mesh& m = *t->mesh;
    EXPECT_NEAR(At(m, 1).x, t->trail[24].position.x, 1e-4f);
    EXPECT_NEAR(At(m, 126).x, t->trail[149].position.x, 1e-4f);
    const auto& tri = m.GetIndices();
    EXPECT_EQ(tri[3 * 127 + 1], 126u);
    EXPECT_EQ(tri[3 * 127 + 2], 127u);
}

TEST_F(SwingTrail, TheRadarHintGrowsAsTheSpectraComesNear) {
    engine::SceneObject* stageObject = engine::SceneObject::Create("Stage");
    stageObject->SetActive(false);
    auto* stage = stageObject->AddComponent<Tamsel::LevelGameMode>();
    engine::SceneObject* spectraObject = engine::SceneObject::Create("Spectra");
    spectraObject->SetActive(false);
    auto* spectra = spectraObject->AddComponent<Tamsel::SpectraBehaviour>();
    Tamsel::LevelGameMode::main = stage;
    stage->nearestSpectra = spectra;

    // Per row: the spectra's distance from the anchor (straight up) and the hint; a spectra on
    // the anchor leaves the hint as it was (0).
    struct Row {
        float distance;
        float hint;
    };
    for (const Row r :
         {Row{0.0f, 0.0f}, Row{50.0f, 0.75f}, Row{100.0f, 0.5f}, Row{250.0f, 0.5f}, Row{10.0f, 0.95f}}) {
        SCOPED_TRACE(r.distance);
        spectra->SetPosition(anchor + Vector2(0, r.distance));
        TrailBehaviour* t = NewRope(TrailBehaviour::Mode::Radar);
        ASSERT_NE(t, nullptr);
        float theta = 0.0f;
        Swing(theta, 0.15f, 2, radius);
        engine::Material* m = t->meshRenderer->material().get();
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->GetFloat("_Param0"), r.hint, 1e-4f);
        if (r.distance > 0.0f) {
            const engine::Vector4 p1 = m->GetVector("_Param1");
            EXPECT_NEAR(p1.x, 0.0f, 1e-5f);
            EXPECT_NEAR(p1.y, 1.0f, 1e-5f);
            EXPECT_NEAR(p1.z, anchor.x, 1e-5f);
            EXPECT_NEAR(p1.w, anchor.y, 1e-5f);
        }
        EXPECT_EQ(m->shader()->name(), "SwingTrail");
    }
    Tamsel::LevelGameMode::main.reset();
}

TEST(SwingTrailLoop, EveryThirdPositionMustTurnOneWayOnANearCircle) {
    using P = TrailBehaviour::TrailPosition;
    auto make = [](int count, float angle, float dist) {
        std::vector<P> v(static_cast<size_t>(count));
        for (P& p : v) {
            p.angle = angle;
            p.dist = dist;
        }
        return v;
    };
    struct Row {
        const char* what;
        std::vector<P> trail;
        bool loop;
    };
    std::vector<Row> rows;
    rows.push_back({"eight positions are too few", make(8, 0.2f, 3), false});
    rows.push_back({"nine on a circle", make(9, 0.2f, 3), true});
    rows.push_back({"nine turning the other way", make(9, -0.2f, 3), true});
    {
        // With nine only 0, 3 and 6 are looked at: the others may do anything.
        auto v = make(9, 0.2f, 3);
        for (int i : {1, 2, 4, 5, 7, 8}) {
            v[static_cast<size_t>(i)].angle = -1.0f;
            v[static_cast<size_t>(i)].dist = 50.0f;
        }
        rows.push_back({"only every third counts", v, true});
    }
    {
        auto v = make(12, 0.2f, 3);
        v[9].angle = -0.2f;
        rows.push_back({"a reversal among the sampled ones", v, false});
    }
    {
        auto v = make(9, -0.2f, 3);
        v[6].angle = 0.0f;  // zero counts with the non-positive sense
        rows.push_back({"zero turns with the negative ones", v, true});
    }
    {
        auto v = make(9, 0.2f, 4);
        v[3].dist = 3.6f;  // exactly 90 %
        rows.push_back({"an ellipse at 90 %", v, false});
    }
    {
        auto v = make(9, 0.2f, 4);
        v[3].dist = 3.64f;
        rows.push_back({"an ellipse at 91 %", v, true});
    }
    rows.push_back({"all on the anchor", make(9, 0.2f, 0), false});

    testing_support::TestWorld world;
    TrailBehaviour* t = engine::SceneObject::Create("Trail")->AddComponent<TrailBehaviour>();
    for (const Row& r : rows) {
        t->trail = r.trail;
        float lo = -1.0f, hi = -1.0f;
        EXPECT_EQ(t->IsLoop(lo, hi), r.loop) << r.what;
        if (r.loop) {
            EXPECT_GT(lo, 0.0f) << r.what;
            EXPECT_GE(hi, lo) << r.what;
        }
    }
}

}  // namespace
}  // namespace player_test
