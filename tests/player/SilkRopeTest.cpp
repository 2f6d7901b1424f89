// The silk rope of the shipped template: the straight line while the swing lasts, the snap into
// two hanging strands, the fade, the snap sound and the time-out blink.

#include <cmath>
#include <memory>
#include <vector>

#include "PlayerFixture.h"
#include "data/SoundEffectsList.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "player/SilkBehaviour.h"
#include "presentation/SoundEffects.h"

namespace player_test {
namespace {

using Tamsel::SilkBehaviour;

constexpr int kRate = 48000;
constexpr float kLevel = 0.125f;

// Only the snap has a sound (a constant level), so the mixed output counts the snaps heard.
class SilkRope : public PlayerWorld {
protected:
    void SetUp() override {
        auto list = std::make_shared<Tamsel::SoundEffectsList>();
        list->audioClips.assign(Tamsel::kSoundEffectCount, nullptr);
        list->audioClips[static_cast<size_t>(Tamsel::SoundEffect::SilkSnap)] =
            engine::AudioClip::Create("snap", std::vector<float>(kRate, kLevel), 1, kRate);
        registry->soundEffectListTemplate = list;
        StartMode();
        device = static_cast<engine::NullAudioDevice*>(engine::Audio::device());
        device->StartCapture();
        silkTemplate = engine::Assets::Load<engine::Template>("templates/Silk.template.json");
        ASSERT_NE(silkTemplate, nullptr);
        p = Spawn(kPlayerAt);
        ASSERT_NE(p, nullptr);
        // Held still where it is, so the rope's player end stays put.
        p->ApplyStasis(kPlayerAt, Tamsel::Blocking | Tamsel::Infinite, 0.0f, Vector2(0, 1));
        world.Step(30);
    }

    // A rope from `anchor` to the player, as the player makes one (no host), faded in.
    SilkBehaviour* Rope(Vector2 anchor, double fadeIn = 0.7) {
        engine::SceneObject* o = engine::Instantiate(*silkTemplate);
        SilkBehaviour* rope = o ? o->GetComponent<SilkBehaviour>() : nullptr;
        EXPECT_NE(rope, nullptr);
        rope->SetParent(nullptr, {});
        rope->SetPosition(anchor);
        world.StepSeconds(fadeIn);
        return rope;
    }
    static float Alpha(SilkBehaviour* rope) { return rope->meshRenderer->material()->color().a; }
    static float StrandLength(const SilkBehaviour& rope, int first) {
        float length = 0.0f;
        for (int i = first; i < first + SilkBehaviour::SegmentHalf - 1; ++i)
            length += Vector2::Distance(rope.segments[static_cast<size_t>(i)].position,
                                        rope.segments[static_cast<size_t>(i) + 1].position);
        return length;
    }
    static Vector2 BonePosition(const SilkBehaviour& rope, int i) {
        const engine::Vector4& b = rope.silkBones[static_cast<size_t>(i)];
        return {b.x, b.y};
    }
    float SoundLevel() const {
        return device->left(static_cast<int64_t>(engine::Audio::dspTime() * kRate) - 1);
    }

    static constexpr Vector2 kPlayerAt{0.0f, 12.0f};
    std::shared_ptr<engine::Template> silkTemplate;
    engine::NullAudioDevice* device = nullptr;
    PlayerBehaviour* p = nullptr;
};

TEST_F(SilkRope, BeforeTheSnapItIsAStraightLineOneNineteenthShortOfThePlayer) {
    const Vector2 anchor{-19.0f, 12.0f};
    SilkBehaviour* rope = Rope(anchor, 0.2);
    EXPECT_NEAR(rope->fadeAnim, 0.3f, 0.02f) << "fading in over two thirds of a second";
    EXPECT_NEAR(Alpha(rope), 0.85f * rope->fadeAnim, 1e-3f);
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rope->fadeAnim, 1.0f);
    EXPECT_EQ(rope->gameObject().layer(), 30);
    // The player end is where the held player is about to be.
    EXPECT_NEAR(rope->target.x, kPlayerAt.x, 0.1f);
    EXPECT_NEAR(rope->target.y, kPlayerAt.y, 0.1f);
    // s = (target - o) / 19, about (1, 0): bones 0..9 at o + k s, bone 10 on bone 9, bone 19 at
    // o + 18 s, every one along the line.
    const Vector2 s = (rope->target - anchor) / 19.0f;
    for (int i = 0; i < SilkBehaviour::SegmentCount; ++i) {
        const float k = static_cast<float>(i < SilkBehaviour::SegmentHalf ? i : i - 1);
        EXPECT_NEAR(BonePosition(*rope, i).x, anchor.x + s.x * k, 1e-4f) << i;
        EXPECT_NEAR(BonePosition(*rope, i).y, anchor.y + s.y * k, 1e-4f) << i;
        EXPECT_NEAR(rope->silkBones[static_cast<size_t>(i)].z, s.normalized().x, 1e-4f) << i;
        EXPECT_NEAR(rope->silkBones[static_cast<size_t>(i)].w, s.normalized().y, 1e-4f) << i;
    }
    EXPECT_EQ(BonePosition(*rope, 9), BonePosition(*rope, 10)) << "the two pieces meet";
    EXPECT_FLOAT_EQ(rope->expectedFullDist, p->silkLength * 0.6666667f);
}

TEST_F(SilkRope, SnappedStrandsHangFromTheirEndsShrinkSagAndFade) {
    // Snapped at the full silk length, level: the anchor strand hangs from the anchor, the
    // player's from the player; the springs pull each strand in towards two thirds of its length
    // and the free ends 9 and 10 fall; the alpha falls from full over two seconds. The two strands
    // mirror each other.
    const Vector2 anchor{-13.0f, 12.0f};
    SilkBehaviour* rope = Rope(anchor);
    rope->Snap(Vector2::zero());
    EXPECT_TRUE(rope->isSnapped);
    EXPECT_NEAR(rope->snapLength, 13.0f * 0.666667f, 0.01f);
    EXPECT_NEAR(StrandLength(*rope, 0), 13.0f * 9.0f / 19.0f, 0.01f);
    const float rest = 9.0f * rope->snapLength / 19.0f;

    struct Row {
        double at;  // seconds after the snap
        float alpha;
        float freeEndsBelow;  // how far the free ends have at least fallen below the line
    };
    const Row rows[] = {
        {0.25, 0.85f * 0.875f, 1.5f},
        {0.50, 0.85f * 0.750f, 3.5f},
        {1.00, 0.85f * 0.500f, -2.0f},
        {1.50, 0.85f * 0.250f, -2.0f},
    };
    double now = 0.0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        world.StepSeconds(r.at - now);
        now = r.at;
        const Vector2 player = p->position();
        EXPECT_NEAR(Alpha(rope), r.alpha, 0.01f);
        EXPECT_EQ(rope->segments[0].position, anchor) << "the anchor end stays on the anchor";
        EXPECT_NEAR(rope->segments[19].position.x, player.x, 0.05f) << "the player end stays on the player";
        EXPECT_NEAR(rope->segments[19].position.y, player.y, 0.05f);
        for (int first : {0, SilkBehaviour::SegmentHalf}) {
            const float length = StrandLength(*rope, first);
            EXPECT_GT(length, 0.9f * rest) << "strand from point " << first;
            EXPECT_LT(length, 1.25f * rest) << "strand from point " << first;
        }
        EXPECT_GT(anchor.y - rope->segments[9].position.y, r.freeEndsBelow);
        EXPECT_GT(player.y - rope->segments[10].position.y, r.freeEndsBelow);
        EXPECT_NEAR(rope->segments[9].position.x - anchor.x, player.x - rope->segments[10].position.x, 0.1f);
        for (const auto& b : rope->silkBones) EXPECT_NEAR(engine::Vector2(b.z, b.w).magnitude(), 1.0f, 1e-3f);
    }
    engine::Ref<SilkBehaviour> ref(rope);
    world.StepSeconds(0.45);
    EXPECT_TRUE(static_cast<bool>(ref)) << "fading for two seconds";
    world.StepSeconds(0.1);
    EXPECT_FALSE(static_cast<bool>(ref)) << "and then gone";
}

TEST_F(SilkRope, TheSnapSoundsAtTwoThirdsOfTheSilkAndShortRopesFadeFaster) {
    struct Row {
        float length;
        bool sound;
        const char* why;
    };
    const float full = p->silkLength * 0.6666667f;
    const Row rows[] = {
        {13.0f, true, "at the silk's length"},
        {full + 0.05f, true, "just past two thirds of it"},
        {6.0f, false, "shorter: no sound"},
        {0.0f, false, "none at all"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        world.StepSeconds(1.2);  // the last snap's sound has ended
        ASSERT_FLOAT_EQ(SoundLevel(), 0.0f);
        SilkBehaviour* rope = Rope({kPlayerAt.x - r.length, kPlayerAt.y});
        engine::Ref<SilkBehaviour> ref(rope);
        if (r.length == 0.0f) rope->SetPosition(p->position());
        rope->Snap(Vector2::zero());
        rope->Snap(Vector2::zero());  // a second snap does nothing
        if (r.length == 0.0f)
            for (const auto& s : rope->segments) {
                EXPECT_EQ(s.position, rope->position()) << "all points on the origin";
                EXPECT_TRUE(std::isfinite(s.velocity.x) && std::isfinite(s.velocity.y));
            }
        world.Step(2);
        EXPECT_FLOAT_EQ(SoundLevel(), r.sound ? kLevel : 0.0f) << "one snap sound, or none";
        for (const auto& b : rope->silkBones) EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.z));
        // From full, 0.5 (10 (1 - c) + 1) a second with c the share of the silk's length: two
        // seconds at the full length, 1 / 5.5 (about 0.18 s) at none.
        const double c = std::min(1.0, static_cast<double>(rope->snapLength / rope->expectedFullDist));
        const double fadeSeconds = 1.0 / (0.5 * (10.0 * (1.0 - c) + 1.0)) - 2.0 / 60.0;
        world.StepSeconds(fadeSeconds - 0.05);
        EXPECT_TRUE(static_cast<bool>(ref)) << "still fading";
        world.StepSeconds(0.07);
        EXPECT_FALSE(static_cast<bool>(ref)) << "faded out";
    }
}

TEST_F(SilkRope, ItBlinksBeforeTheTimeOutAndStopsBlinkingAtTheSnap) {
    SilkBehaviour* rope = Rope({-10.0f, 12.0f});
    rope->indicateTimeout = true;
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        const float a = Alpha(rope);
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 0.85f + 1e-4f);
        low = std::min(low, a);
        high = std::max(high, a);
    }
    EXPECT_LT(low, 0.05f);
    EXPECT_GT(high, 0.8f);
    rope->Snap(Vector2::zero());
    for (int i = 0; i < 6; ++i) {
        world.Step();
        EXPECT_NEAR(Alpha(rope), 0.85f * rope->fadeAnim, 1e-5f) << "steady while it fades";
    }
}

TEST_F(SilkRope, TheRopeFollowsItsHostAndGoesWithThePlayer) {
    // A host turned a quarter counter-clockwise: the offset's x runs along its right (now up).
    engine::SceneObject* hostObject = engine::SceneObject::Create("Host");
    hostObject->transform().SetPosition({-6.0f, 12.0f, 0.0f});
    hostObject->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    CountingObject* host = hostObject->AddComponent<CountingObject>();
    SilkBehaviour* rope = Rope({0.0f, 0.0f}, 0.0);
    rope->SetParent(host, {1.0f, 0.0f});
    world.StepSeconds(0.05);
    EXPECT_NEAR(rope->position().x, -6.0f, 1e-3f);
    EXPECT_NEAR(rope->position().y, 13.0f, 1e-3f);
    engine::Object::Destroy(hostObject);
    world.StepSeconds(0.05);
    EXPECT_EQ(rope->parent(), nullptr) << "a removed host reads as none";
    EXPECT_NEAR(rope->position().y, 13.0f, 1e-3f) << "and the rope stays where it was";

    engine::Ref<SilkBehaviour> ref(rope);
    engine::Object::Destroy(&p->gameObject());
    world.StepSeconds(0.1);
    EXPECT_FALSE(static_cast<bool>(ref)) << "no player, no rope";
}

TEST_F(SilkRope, TheSwingMakesARopeAndLetsItGoToFadeOnItsOwn) {
    // Dropped onto a level plant, then a press held still on it starts a swing.
    Segment({-4, 10}, -90.0f, 8.0f);
    p->ClearStasis();
    ASSERT_TRUE(StepUntil([&] { return p->isGrounded(); }, 90));
    world.Step(2);
    world.input().Down(NextFrame(), Pixels(p->position() + Vector2(10, 2)));
    ASSERT_TRUE(StepUntil([&] { return p->isSwinging(); }, 30));
    SilkBehaviour* rope = p->silk.get();
    ASSERT_NE(rope, nullptr);
    engine::Ref<SilkBehaviour> ref(rope);
    EXPECT_FALSE(rope->isSnapped);
    p->ForceSnapSilk();
    EXPECT_FALSE(p->silk) << "the player forgets the rope";
    ASSERT_TRUE(static_cast<bool>(ref));
    EXPECT_TRUE(rope->isSnapped);
    world.StepSeconds(2.1);
    EXPECT_FALSE(static_cast<bool>(ref));
}

}  // namespace
}  // namespace player_test
