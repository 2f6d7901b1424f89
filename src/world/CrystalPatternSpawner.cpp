/*
 * Runs a crystal pattern in two halves that share moving and doneCount. Start fixes one rotation
 * and launches SpawnRoutine, which takes a crystal from a GameMode pool for each point and queues
 * its flight in moving; Update advances the queue, so early crystals can land while later ones
 * still wait to spawn. A point counts as done when its crystal lands, goes inactive in flight or
 * could not be created. The object is destroyed once doneCount reaches the number of points, so
 * the pattern must keep its size while it runs.
 */
#include "world/CrystalPatternSpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"
#include "world/LargeCrystalBehaviour.h"
#include "world/SmallCrystalBehaviour.h"

namespace Tamsel {

// The numbers repeat the enum values in the header, so both have to change together.
ENGINE_REGISTER_ENUM(Tamsel::CrystalPatternSpawner::SpawnPoint,
                     {{"Direct", 0}, {"Base", 1}, {"Previous", 2}});
ENGINE_REGISTER_ENUM(Tamsel::CrystalPatternSpawner::SpawnDirection,
                     {{"Object", 0}, {"Specify", 1}, {"Random", 2}, {"RandomObjectSide", 3}});

ENGINE_REGISTER(CrystalPattern::Point, void) {
    type.Field("position", &CrystalPattern::Point::position);
    type.Field("isLarge", &CrystalPattern::Point::isLarge);
}

ENGINE_REGISTER(CrystalPattern, void) {
    type.Field("points", &CrystalPattern::points);
}

ENGINE_REGISTER(CrystalPatternSpawner, Behaviour2D) {
    type.Field("pattern", &CrystalPatternSpawner::pattern);
    type.Field("spawnPointFirstCrystal", &CrystalPatternSpawner::spawnPointFirstCrystal);
    type.Field("spawnPointEachCrystal", &CrystalPatternSpawner::spawnPointEachCrystal);
    type.Field("spawnDirection", &CrystalPatternSpawner::spawnDirection);
    type.Field("spawnDirectionSpecify", &CrystalPatternSpawner::spawnDirectionSpecify);
    type.Field("spawnInterval", &CrystalPatternSpawner::spawnInterval);
    type.Field("spawnDelay", &CrystalPatternSpawner::spawnDelay);
    type.Field("moveDuration", &CrystalPatternSpawner::moveDuration);
    type.Property("canAbsorb", &CrystalPatternSpawner::canAbsorb, &CrystalPatternSpawner::SetCanAbsorb);
}

void CrystalPattern::SetPoints(const std::vector<engine::Vector2>& positions, bool defaultIsLarge) {
    points.clear();
    points.reserve(positions.size());
    for (engine::Vector2 p : positions) points.push_back(Point{p, defaultIsLarge});
}

engine::Vector2 CrystalPatternSpawner::TransformSpawnPosition(engine::Vector2 local) const {
    return TransformSpawnPosition(local, spawnRotationValue);
}

// Turns, then scales, then moves the point. With a quarter turn that takes (1, 0) to (0, 1), a
// local scale of (2, 3) and a position of (5, 5), the point (1, 0) becomes (0, 3) and then (5, 8);
// scaling first would give (5, 7).
engine::Vector2 CrystalPatternSpawner::TransformSpawnPosition(engine::Vector2 local,
                                                              const engine::Quaternion& rotation) const {
    const engine::Transform& t = gameObject().transform();
    const engine::Vector3 turned = rotation * engine::Vector3{local.x, local.y, 0.0f};
    const engine::Vector3 scaled = engine::Vector3::Scale(turned, t.localScale());
    const engine::Vector3 p = t.position();
    return {scaled.x + p.x, scaled.y + p.y};
}

engine::Vector2 CrystalPatternSpawner::GetCrystalSpawnPosition(int index) const {
    const SpawnPoint mode = index == 0 ? spawnPointFirstCrystal : spawnPointEachCrystal;
    const auto& points = pattern.points;
    auto at = [&](int i) {
        return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<size_t>(i)].position
                                                             : engine::Vector2::zero();
    };
    engine::Vector2 local;
    switch (mode) {
        case SpawnPoint::Direct:
            // Start and target coincide, so the crystal stands still but waits out moveDuration
            // before its collider comes on.
            local = at(index);
            break;
        case SpawnPoint::Base:
            local = engine::Vector2::zero();
            break;
        case SpawnPoint::Previous:
            // Starts where the crystal before it is heading: index 3 starts at point 2. Index 0
            // has no predecessor and uses its own point.
            local = at(index == 0 ? 0 : index - 1);
            break;
    }
    return TransformSpawnPosition(local);
}

// The random modes draw anew at each call, so Start calls this once and the stored result turns
// all points alike.
engine::Quaternion CrystalPatternSpawner::GetCrystalSpawnRotation() const {
    const engine::Transform& t = gameObject().transform();
    switch (spawnDirection) {
        case SpawnDirection::Object:
            break;
        case SpawnDirection::Specify:
            return engine::Quaternion::Euler(0.0f, 0.0f, spawnDirectionSpecify);
        case SpawnDirection::Random:
            return engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360)));
        case SpawnDirection::RandomObjectSide: {
            // The draw is 0 or 1, so an object at 30 degrees gives 120 or -60.
            const float side = engine::Random::Range(0, 2) == 0 ? 90.0f : -90.0f;
            return engine::Quaternion::Euler(0.0f, 0.0f, t.eulerAngles().z + side);
        }
    }
    return t.rotation();
}

void CrystalPatternSpawner::Start() {
    spawnRotationValue = GetCrystalSpawnRotation();
    StartRoutine(SpawnRoutine());
}

engine::Routine CrystalPatternSpawner::SpawnRoutine() {
    if (spawnDelay > 0.0f) co_await engine::WaitForSeconds{spawnDelay};
    const int count = static_cast<int>(pattern.points.size());
    for (int i = 0; i < count; ++i) {
        const CrystalPattern::Point point = pattern.points[static_cast<size_t>(i)];
        const engine::Vector2 start = GetCrystalSpawnPosition(i);
        CrystalBehaviour* crystal = nullptr;
        if (GameMode* mode = GameMode::main.get(); mode && mode->isSetUp()) {
            if (point.isLarge)
                crystal = mode->largeCrystalPool().CreateEntity(start, 0.0f);
            else
                crystal = mode->smallCrystalPool().CreateEntity(start, 0.0f);
        }
        if (crystal) {
            crystal->DestroyEntity(CrystalLifeTime);
            // Off during the flight; Update switches it on at landing.
            crystal->SetColliderEnabled(false);
            crystal->gameObject().transform().SetPosition({start.x, start.y, 0.0f});
            // The target is worked out now, so a spawner that moves later does not bend a flight
            // already under way.
            moving.push_back(MovingCrystal{crystal, start, TransformSpawnPosition(point.position), 0.0f});
        } else {
            ++doneCount;  // nothing to fly: the spawner still ends
        }
        // No wait follows the last point: four points at an interval of 0.5 take three waits, 1.5
        // seconds.
        if (spawnInterval > 0.0f && i + 1 < count) co_await engine::WaitForSeconds{spawnInterval};
    }
}

void CrystalPatternSpawner::Update() {
    const float dt = engine::Time::deltaTime();
    for (size_t i = 0; i < moving.size();) {
        MovingCrystal& m = moving[i];
        CrystalBehaviour* crystal = m.behaviour.get();
        if (!crystal || !crystal->isEntityActive()) {
            // Gone back to its pool meanwhile: it has landed as far as the pattern goes.
            moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
            ++doneCount;
            continue;
        }
        m.time += dt;
        bool landed = false;
        float f = 1.0f;
        if (moveDuration > 0.0f && m.time < moveDuration) {
            // u runs from -1 to 0, so f rises fast and settles gently: halfway through, u is -0.5
            // and f is 0.875.
            const float u = m.time / moveDuration - 1.0f;
            f = u * u * u + 1.0f;
        } else {
            // f stays 1 here, which puts the crystal exactly on its target however far the last
            // frame overshot. A moveDuration of 0 or below lands it at its first update.
            m.time = moveDuration > 0.0f ? moveDuration : m.time;
            landed = true;
        }
        crystal->SetPosition(m.startPos + (m.endPos - m.startPos) * f);
        if (landed) {
            crystal->SetColliderEnabled(true);
            // Read at landing, so a SetCanAbsorb call made during the flight still counts.
            crystal->canAbsorb = canAbsorbValue;
            // The next entry slides into slot i, so i stays put; m must not be used after this.
            moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
            ++doneCount;
            continue;
        }
        ++i;
    }
    // An empty pattern ends here at once (0 >= 0), without waiting for spawnDelay.
    if (doneCount >= static_cast<int>(pattern.points.size())) engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel
