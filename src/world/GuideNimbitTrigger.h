#pragma once
// A guide creature: a small character (not the one being played) sitting at a guide spot,
// riding what its spawner rides. When the player has stayed inside its detection sector for
// balloonShowDelay seconds of game time it shows a speech balloon; a tap on it then opens one
// of the character's speech tips, and once that tip has closed the creature leaves a crystal
// pattern, marks its spot collected and is gone. The press is not taken from the player: the
// player's own touch handling sees it too.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/ObjectAttachableTrigger.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
class Template;
}  // namespace engine

namespace Tamsel {

class Character;
class ShowTipsText;
class SpriteCollection;
class SpringObject;
struct GuideNimbitState;

class GuideNimbitTrigger : public ObjectAttachableTrigger {
public:
    bool isFlip = false;
    engine::Ref<SpringObject> mandibleLeft;
    engine::Ref<SpringObject> mandibleRight;
    engine::Ref<SpriteCollection> visualSprite;           // the 11 body renderers
    engine::Ref<engine::SpriteRenderer> balloonRenderer;  // its object's active flag is the balloon
    engine::Ref<engine::CircleCollider2D> searchCollider;
    std::shared_ptr<engine::Template> crystalPatternSpawnerTemplate;
    float tapRadius = 3.0f;               // world units
    float balloonDetectAngleBase = 0.0f;  // degrees from +x, added to the creature's rotation
    float balloonDetectAngleRange = 360.0f;
    float balloonShowDelay = 1.0f;   // seconds of game time inside the sector
    float balloonHideDelay = 0.25f;  // seconds after the player left

    // Given by the spawner: the spot's record, and who the creature is dressed as.
    std::shared_ptr<GuideNimbitState> state;
    std::shared_ptr<Character> sourceCharacter;

    // Dresses the 11 body renderers as the character (its sprite and material each; a missing
    // sprite keeps the template's) and remembers it.
    void ApplyCharacterInfo(const std::shared_ptr<Character>& character);

    bool balloonShown() const;
    bool speaking() const { return isSpeaking; }
    // The open speech tip, while there is one.
    ShowTipsText* speech() const { return tip.get(); }

    // Whether a point lies in the sector that starts at (rotation + base) degrees, measured
    // counter-clockwise from +x, and spans `range` degrees counter-clockwise.
    static bool InsideSector(engine::Vector2 offset, float rotation, float base, float range);
    bool IsInsideDetectSector(engine::Vector2 point) const;

    void Start() override;
    void FixedUpdate() override;
    void OnPlayerEnter(PlayerBehaviour* player) override;
    void OnPlayerExit(PlayerBehaviour* player) override;
    void OnPointerDown() override;

private:
    void StopBalloonRoutine();
    void SetBalloonShown(bool shown);
    // The screen point of the touch that began on this object's collider this frame, if any.
    bool PressedScreenPoint(engine::Vector2& screen, int& finger) const;
    engine::Routine ShowBalloonRoutine();
    engine::Routine HideBalloonRoutine();
    engine::Routine SpeechRoutine();

    engine::RoutineHandle balloonRoutine;
    engine::Ref<ShowTipsText> tip;
    engine::Ref<PlayerBehaviour> visitor;  // the player that came near
    bool isSpeaking = false;
};

}  // namespace Tamsel
