// The drop trail: small objects left where the player flies fast, one per interval, scaled,
// gone after 5 s; none on the ground or at low speed.

#include <vector>

#include "PlayerFixture.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerDropTrail.h"

namespace player_test {
namespace {

class DropTrail : public PlayerWorld {
protected:
    void SetUp() override {
        world.clock().SetStep(0.02);
        StartMode(Tamsel::GameMode::BoundaryMode::None);
        PlayerBehaviour* p = Spawn({0, 0}, false);
        ASSERT_NE(p, nullptr);
        p->SetEnabled(false);
        p->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        drop = p->GetComponentInChildren<Tamsel::PlayerDropTrail>();
        ASSERT_NE(drop, nullptr) << "the player template carries one";
        drop->intervalMin = drop->intervalMax = 1.0f;
        drop->timer = 1.0f;
    }
    // Objects the drop trail made (the shipped drops are particle bursts on layer 30).
    static std::vector<engine::SceneObject*> Drops() {
        std::vector<engine::SceneObject*> out;
        for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject().name().rfind("Drop", 0) == 0) out.push_back(&ps->gameObject());
        return out;
    }
    Tamsel::PlayerDropTrail* drop = nullptr;
};

TEST_F(DropTrail, OneObjectPerIntervalOnlyWhileFlyingFast) {
    struct Row {
        const char* what;
        PlayerState state;
        Vector2 velocity;
        int drops;  // after 3.5 s
    };
    const Row rows[] = {
        {"flying fast", PlayerState::Flying, {8, 6}, 3},
        {"bombing fast", PlayerState::Bombing, {0, -20}, 3},
        {"grounded", PlayerState::Grounded, {8, 6}, 0},
        {"flying slowly", PlayerState::Flying, {3, 4}, 0},  // exactly 5: not faster than 5
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (engine::SceneObject* o : Drops()) engine::Object::DestroyImmediate(o);
        drop->timer = 1.0f;
        player->DEBUG_SetState(r.state);
        player->SetVelocity(r.velocity);
        world.StepSeconds(3.5);
        EXPECT_EQ(static_cast<int>(Drops().size()), r.drops);
    }
}

TEST_F(DropTrail, ADropLandsAtThePlayerScaledAndGoesAfterFiveSeconds) {
    player->DEBUG_SetState(PlayerState::Flying);
    player->SetVelocity({10, 0});
    player->SetPosition({4, -2});
    drop->scaleMin = 1.5f;
    drop->scaleMax = 2.0f;
    ASSERT_TRUE(StepUntil([&] { return !Drops().empty(); }, 70));
    engine::SceneObject* o = Drops().front();
    engine::Ref<engine::SceneObject> ref(o);
    // Where the moving player was in the frame the drop was made (this one).
    EXPECT_NEAR(o->transform().position().x, player->position().x, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, -2.0f, 1e-3f);
    EXPECT_GT(player->position().x, 4.0f);
    const float s = o->transform().localScale().x;
    EXPECT_GE(s, 1.5f);
    EXPECT_LE(s, 2.0f);
    player->DEBUG_SetState(PlayerState::Grounded);  // no more drops
    world.StepSeconds(4.9);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(DropTrail, ContentGivingNoIntervalStillWaitsBetweenDrops) {
    drop->intervalMin = 0.0f;
    drop->intervalMax = -3.0f;
    drop->timer = 0.0f;
    player->DEBUG_SetState(PlayerState::Flying);
    player->SetVelocity({10, 0});
    world.StepSeconds(1.0);
    EXPECT_LE(static_cast<int>(Drops().size()), 11) << "at most one per tenth of a second";
    EXPECT_GE(static_cast<int>(Drops().size()), 9);
}

}  // namespace
}  // namespace player_test
