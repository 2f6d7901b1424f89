/*
 * Shows short-lived animated drops at pod hits or, without that option, at random points when the
 * player presses. Both triggers end in SpawnDrop, which takes an expired drop if there is one,
 * else an unused scene object or a new copy of a template, and puts it in the active list. Update
 * ages that list and moves expired drops to the pool, so objects are reused rather than destroyed.
 */
#include "presentation/ColorDropBackground.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"
#include "world/PodBase.h"

namespace Tamsel {

ENGINE_REGISTER(ColorDropBackground, Behaviour2D) {
    type.Field("onPodHit", &ColorDropBackground::onPodHit);
    type.Field("templates", &ColorDropBackground::templates);
    type.Field("lifetime", &ColorDropBackground::lifetime);
    type.Field("scaleMin", &ColorDropBackground::scaleMin);
    type.Field("scaleMax", &ColorDropBackground::scaleMax);
    type.Field("interval", &ColorDropBackground::interval);
    type.Field("recyclePool", &ColorDropBackground::recyclePool);
}

void ColorDropBackground::Awake() {
    if (onPodHit) {
        // The handler captures this object, so OnDestroy has to remove it; isPodLinked remembers
        // the hook even if onPodHit changes later.
        hookId_ = PodBase::onPlayerHitPod.Add([this](engine::Vector2 p) { OnPodHit(p); });
        isPodLinked = true;
    }
    if (recyclePool) {
        // Here the templates themselves become the drops, in random order, so no more can show at
        // once than there are templates.
        recycleList = Utility::ShuffleArray(templates);
        for (auto& o : recycleList)
            if (engine::SceneObject* drop = o.get()) drop->SetActive(false);
    }
}

void ColorDropBackground::OnDestroy() {
    if (isPodLinked) PodBase::onPlayerHitPod.Remove(hookId_);
    isPodLinked = false;
}

void ColorDropBackground::OnPodHit(engine::Vector2 worldPoint) {
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    if (!camera) return;
    SpawnDrop(CameraBehaviour::ScreenToQuad(camera->WorldToScreen(worldPoint)));
}

void ColorDropBackground::SpawnDrop(engine::Vector2 p) {
    ColorDrop drop;
    if (!pool.empty()) {
        // A reused drop keeps the size it was given.
        drop = pool.front();
        pool.erase(pool.begin());
        if (engine::SceneObject* o = drop.gameObject.get()) o->SetActive(true);
    } else {
        engine::SceneObject* o = nullptr;
        if (recyclePool) {
            // All the drops are in use, so this one is skipped without a warning.
            if (recycleList.empty()) return;
            o = recycleList.front().get();
            recycleList.erase(recycleList.begin());
        } else if (!templates.empty()) {
            // Takes the templates in turn: with three of them, index 4 picks the second.
            engine::SceneObject* original = templates[static_cast<size_t>(spawnIdx) % templates.size()].get();
            ++spawnIdx;
            if (original) o = engine::Instantiate(original);
        }
        if (!o) {
            if (!warnedEmpty_)
                CLog::LogWarning("ColorDropBackground '" + gameObject().name() + "': no drop to show");
            warnedEmpty_ = true;
            return;
        }
        o->SetActive(true);
        o->SetLayer(gameObject().layer());
        o->transform().SetParent(&transform(), false);
        Utility::SetIdentity(&o->transform());
        const float r = engine::Random::Range(scaleMin, scaleMax);
        // A size of 50 gives a local scale of 1.
        o->transform().SetLocalScale({r * 0.02f, r * 0.02f, 1.0f});
        drop.gameObject = o;
        drop.animator = o->GetComponentInChildren<engine::Animator>();
    }
    if (engine::Animator* animator = drop.animator.get()) animator->SetTrigger(exitName);
    if (engine::SceneObject* o = drop.gameObject.get()) o->transform().SetLocalPosition({p.x, p.y, 0.0f});
    // A reused drop still holds a time past its lifetime and would expire again on the next Update
    // without this.
    drop.time = 0.0f;
    active.push_back(drop);
}

void ColorDropBackground::Update() {
    const GameMode* mode = GameMode::main.get();
    if (!mode || mode->gamePaused()) return;
    const float dt = engine::Time::deltaTime();
    cooldown -= dt;
    const GameInputBehaviour* input = GameInputBehaviour::main.get();
    // A press during the cooldown is dropped, not queued.
    if (!onPodHit && input && input->inputState() == InputState::Pressed && cooldown < 0.0f) {
        SpawnDrop(engine::Random::insideUnitCircle());
        cooldown = interval;
    }
    for (size_t i = 0; i < active.size();) {
        ColorDrop& d = active[i];
        d.time += dt;
        if (d.time > lifetime) {
            if (engine::SceneObject* o = d.gameObject.get()) o->SetActive(false);
            // Copied before the erase, which invalidates d. The next drop then slides into slot i,
            // so the index stays put.
            pool.push_back(d);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace Tamsel
