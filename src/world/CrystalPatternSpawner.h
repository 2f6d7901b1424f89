#pragma once
// Flies pooled crystals out along a pattern: created at a drop point (a growing weed's tip, a
// guide creature), it takes one crystal per pattern point, flies each from its start point to
// its target with a cubic ease-out, and destroys itself when all have landed.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class CrystalBehaviour;

class CrystalPattern {
public:
    struct Point {
        engine::Vector2 position;  // in the spawner's local space
        bool isLarge = false;
    };
    std::vector<Point> points;

    // One point per position, all of one size.
    void SetPoints(const std::vector<engine::Vector2>& positions, bool defaultIsLarge);
};

class CrystalPatternSpawner : public Behaviour2D {
public:
    static constexpr float CrystalLifeTime = 30.0f;

    enum class SpawnPoint { Direct = 0, Base = 1, Previous = 2 };
    enum class SpawnDirection { Object = 0, Specify = 1, Random = 2, RandomObjectSide = 3 };

    struct MovingCrystal {
        engine::Ref<CrystalBehaviour> behaviour;
        engine::Vector2 startPos;
        engine::Vector2 endPos;
        float time = 0.0f;
    };

    CrystalPattern pattern;
    SpawnPoint spawnPointFirstCrystal = SpawnPoint::Direct;
    SpawnPoint spawnPointEachCrystal = SpawnPoint::Direct;
    SpawnDirection spawnDirection = SpawnDirection::Object;
    float spawnDirectionSpecify = 0.0f;  // degrees
    float spawnInterval = 0.0f;          // 0: all at once
    float spawnDelay = 0.0f;
    float moveDuration = 1.0f;

    bool canAbsorb() const { return canAbsorbValue; }
    void SetCanAbsorb(bool value) { canAbsorbValue = value; }

    // Spawner space to world, with the rotation fixed at start or a given one.
    engine::Vector2 TransformSpawnPosition(engine::Vector2 local) const;
    engine::Vector2 TransformSpawnPosition(engine::Vector2 local, const engine::Quaternion& rotation) const;
    engine::Vector2 GetCrystalSpawnPosition(int index) const;
    engine::Quaternion GetCrystalSpawnRotation() const;

    const engine::Quaternion& spawnRotation() const { return spawnRotationValue; }
    const std::vector<MovingCrystal>& movingCrystals() const { return moving; }
    int doneCrystalCount() const { return doneCount; }

    void Start() override;
    void Update() override;

private:
    engine::Routine SpawnRoutine();

    bool canAbsorbValue = false;
    engine::Quaternion spawnRotationValue = engine::Quaternion::identity();
    std::vector<MovingCrystal> moving;
    int doneCount = 0;
};

}  // namespace Tamsel
