/*
 * Runs a guide creature from the player's approach to its reward. Entering the trigger starts a
 * routine that shows the balloon once the player has stayed in the detection sector long enough,
 * and leaving starts one that hides it. A tap on the creature while the balloon is up opens a
 * speech tip; when that closes, the reward pattern is created, the shared state is marked
 * collected and the creature is destroyed. From the tap on, isSpeaking makes the enter, exit and
 * tap handlers return at once.
 */
#include "world/GuideNimbitTrigger.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/Character.h"
#include "data/GuideNimbitState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Trigonometrics.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "player/SpringObject.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/SpriteCollection.h"
#include "ui/ShowTipsText.h"
#include "world/CrystalPatternSpawner.h"

namespace Tamsel {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

void GuideNimbitTrigger::ApplyCharacterInfo(const std::shared_ptr<Character>& character) {
    sourceCharacter = character;
    if (!character) return;
    SpriteCollection* body = visualSprite.get();
    if (!body) return;
    // Bounded by both counts, so a template with fewer sprite slots than the character simply
    // shows fewer parts.
    for (int i = 0; i < Character::SpriteCount && i < static_cast<int>(body->sprites.size()); ++i) {
        engine::SpriteRenderer* r = body->sprites[static_cast<size_t>(i)].get();
        if (!r) continue;
        // As the player's dressing: a hole in the character keeps the template's sprite there.
        if (std::shared_ptr<engine::Sprite> sprite = character->GetSprite(i)) r->SetSprite(std::move(sprite));
        // Applied even where the template's own sprite was kept, so the whole body shares one
        // material.
        if (character->material) r->SetSharedMaterial(character->material);
    }
}

bool GuideNimbitTrigger::balloonShown() const {
    const engine::SpriteRenderer* balloon = balloonRenderer.get();
    return balloon && balloon->gameObject().activeSelf();
}

void GuideNimbitTrigger::SetBalloonShown(bool shown) {
    if (engine::SpriteRenderer* balloon = balloonRenderer.get()) balloon->gameObject().SetActive(shown);
}

// The sector opens counterclockwise from rotation + base; it is not centred on that direction.
// With rotation and base 0 and range 90, an offset of (0, 1) gives 90 degrees and is inside, while
// (1, -1) gives -45, becomes 315 and is outside. A range of 360 accepts every direction.
bool GuideNimbitTrigger::InsideSector(engine::Vector2 offset, float rotation, float base, float range) {
    const float a = (rotation + base) * kDegToRad;
    const engine::Vector2 d(Trigonometrics::Cos(a), Trigonometrics::Sin(a));
    const float cross = d.x * offset.y - d.y * offset.x;
    const float dot = d.x * offset.x + d.y * offset.y;
    float angle = std::atan2(cross, dot) * kRadToDeg;
    if (angle < 0.0f) angle += 360.0f;
    return angle <= range;
}

bool GuideNimbitTrigger::IsInsideDetectSector(engine::Vector2 point) const {
    return InsideSector(point - position(), rotation(), balloonDetectAngleBase, balloonDetectAngleRange);
}

void GuideNimbitTrigger::Start() {
    ObjectAttachableTrigger::Start();
    SetBalloonShown(false);
    if (!isFlip) return;
    // Facing the other way: the body mirrored and the mandibles flipped, the sector unchanged.
    if (SpriteCollection* body = visualSprite.get()) {
        engine::Vector3 s = body->transform().localScale();
        s.x = -s.x;
        body->transform().SetLocalScale(s);
    }
    for (SpringObject* chain : {mandibleLeft.get(), mandibleRight.get()}) {
        if (!chain) continue;
        chain->Flip();
        // The chain's root moves to the mirrored face too, as on the player.
        engine::Vector3 at = chain->transform().localPosition();
        at.x = -at.x;
        chain->transform().SetLocalPosition(at);
    }
}

void GuideNimbitTrigger::FixedUpdate() {
    for (SpringObject* chain : {mandibleLeft.get(), mandibleRight.get()})
        if (chain) chain->FixedSimulate();
}

// At most one balloon routine may be pending; otherwise an old hide could take down a balloon that
// a new visit has just earned.
void GuideNimbitTrigger::StopBalloonRoutine() {
    if (balloonRoutine.running()) StopRoutine(balloonRoutine);
    balloonRoutine = {};
}

void GuideNimbitTrigger::OnPlayerEnter(PlayerBehaviour* player) {
    if (isSpeaking) return;
    visitor = player;
    // Coming back within the hide delay cancels the hide, so a balloon already up stays up while
    // the new show routine counts again.
    StopBalloonRoutine();
    balloonRoutine = StartRoutine(ShowBalloonRoutine());
}

void GuideNimbitTrigger::OnPlayerExit(PlayerBehaviour*) {
    if (isSpeaking) return;
    StopBalloonRoutine();
    balloonRoutine = StartRoutine(HideBalloonRoutine());
}

// Counts unbroken time in the sector: with a delay of 1 second, 0.8 seconds inside followed by one
// frame outside starts again from zero. The routine ends once the balloon is up, so stepping out
// of the sector afterwards does not hide it; only leaving the trigger does. A delay of 0 or less
// skips the sector check.
engine::Routine GuideNimbitTrigger::ShowBalloonRoutine() {
    float elapsed = 0.0f;
    while (elapsed < balloonShowDelay) {
        const PlayerBehaviour* player = visitor ? visitor.get() : PlayerBehaviour::main.get();
        if (player && IsInsideDetectSector(player->position()))
            elapsed += engine::Time::deltaTime();
        else
            elapsed = 0.0f;
        co_await engine::NextFrame{};
    }
    if (!balloonShown()) engine::Log::Info("Guide creature '{}' shows its balloon", gameObject().name());
    SetBalloonShown(true);
}

engine::Routine GuideNimbitTrigger::HideBalloonRoutine() {
    co_await engine::WaitForSeconds{balloonHideDelay};
    SetBalloonShown(false);
}

bool GuideNimbitTrigger::PressedScreenPoint(engine::Vector2& screen, int& finger) const {
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        const engine::Component* pressed = engine::Input::PressedCollider(t.fingerId);
        // Compares objects rather than colliders, so a press on any collider of this object
        // counts. The outputs are written only when a touch matches.
        if (pressed && &pressed->gameObject() == &gameObject()) {
            screen = t.position;
            finger = t.fingerId;
            return true;
        }
    }
    return false;
}

void GuideNimbitTrigger::OnPointerDown() {
    if (isSpeaking || !balloonShown()) return;
    engine::Vector2 screen;
    int finger = 0;
    // Must come before the next checks: the finger feeds the UI test and the screen point feeds
    // the distance test.
    if (!PressedScreenPoint(screen, finger)) return;
    if (GameInputBehaviour::CheckUI(finger)) return;
    if (GameMode::main && GameMode::main->gamePaused()) return;
    const engine::Vector2 world = CameraBehaviour::StaticScreenToWorld(screen);
    // The pressed collider may be larger than the creature's tap area, so the distance decides; a
    // tap at exactly tapRadius is refused.
    if (engine::Vector2::Distance(world, position()) >= tapRadius) return;

    // A show routine still running could raise the balloon again during the speech, so it is
    // stopped before the balloon is hidden.
    StopBalloonRoutine();
    if (engine::CircleCollider2D* search = searchCollider.get()) search->SetEnabled(false);
    SetBalloonShown(false);
    isSpeaking = true;

    std::vector<std::shared_ptr<engine::Template>> tips;
    if (sourceCharacter)
        for (const auto& t : sourceCharacter->speechTips)
            if (t) tips.push_back(t);
    if (tips.empty()) {
        engine::Log::Warning("Guide creature '{}' has nothing to say", gameObject().name());
    } else {
        const auto& chosen =
            tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))];
        engine::SceneObject* o = engine::Instantiate(*chosen);
        ShowTipsText* shown = o ? o->GetComponent<ShowTipsText>() : nullptr;
        if (o && !shown) {
            engine::Log::Warning("The speech tip '{}' has no ShowTipsText on its root", chosen->assetPath());
            // The whole object goes, since without the component nothing could tell when the
            // speech is over.
            engine::Object::Destroy(o);
        }
        tip = shown;
        engine::Log::Info("Guide creature '{}' speaks as '{}'", gameObject().name(),
                          sourceCharacter ? sourceCharacter->name() : std::string());
    }
    // Started even without a tip; the wait then ends at once and the player still gets the reward.
    StartRoutine(SpeechRoutine());
}

// Waits until the tip is closed or destroyed, whichever comes first.
engine::Routine GuideNimbitTrigger::SpeechRoutine() {
    while (tip && tip->isOpened()) co_await engine::NextFrame{};
    if (ShowTipsText* t = tip.get()) engine::Object::Destroy(&t->gameObject());
    tip = {};
    if (crystalPatternSpawnerTemplate) {
        const engine::Vector3 at = transform().position();
        auto* reward = engine::Instantiate<CrystalPatternSpawner>(crystalPatternSpawnerTemplate,
                                                                  {at.x, at.y, 0.0f}, transform().rotation());
        if (reward) reward->SetCanAbsorb(true);
    }
    // Set only after the speech, so a creature destroyed before then leaves its spot uncollected.
    // The stage holds the same state object, so the mark outlives the creature.
    if (state) state->isCollected = true;
    engine::Log::Info("Guide spot {} collected", state ? state->spawnerId.ToString() : std::string("(none)"));
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(GuideNimbitTrigger, ObjectAttachableTrigger) {
    type.Field("isFlip", &GuideNimbitTrigger::isFlip);
    type.Field("mandibleLeft", &GuideNimbitTrigger::mandibleLeft);
    type.Field("mandibleRight", &GuideNimbitTrigger::mandibleRight);
    type.Field("visualSprite", &GuideNimbitTrigger::visualSprite);
    type.Field("balloonRenderer", &GuideNimbitTrigger::balloonRenderer);
    type.Field("searchCollider", &GuideNimbitTrigger::searchCollider);
    type.Field("crystalPatternSpawnerTemplate", &GuideNimbitTrigger::crystalPatternSpawnerTemplate);
    type.Field("tapRadius", &GuideNimbitTrigger::tapRadius);
    type.Field("balloonDetectAngleBase", &GuideNimbitTrigger::balloonDetectAngleBase);
    type.Field("balloonDetectAngleRange", &GuideNimbitTrigger::balloonDetectAngleRange);
    type.Field("balloonShowDelay", &GuideNimbitTrigger::balloonShowDelay);
    type.Field("balloonHideDelay", &GuideNimbitTrigger::balloonHideDelay);
}

}  // namespace Tamsel
