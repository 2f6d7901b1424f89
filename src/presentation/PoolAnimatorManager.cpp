/*
 * Keeps animated effects in circulation between playing and idle. The constructor inspects the
 * template's data without making an object; Play then takes an effect from the back of pool_ or
 * has Create make one, and Restore puts it back there. An effect's manager pointer marks its
 * state: it equals this manager while the effect plays and is null while it is idle. made_ refers
 * to effects in both states, which lets liveCount find the playing ones and the destructor detach
 * them.
 */
#include "presentation/PoolAnimatorManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "foundation/CLog.h"
#include "presentation/PoolAnimatorEffect.h"

namespace Tamsel {

namespace {

// The asset path is preferred in log messages because it tells where the template is; one without
// a path goes by its name.
std::string TemplateName(const engine::Template& t) {
    return t.assetPath().empty() ? t.name() : t.assetPath();
}

// Why an effect of this template would never reach the end of its first layer, or empty.
std::string WhyEffectNeverEnds(const engine::Template& t) {
    const nlohmann::json& root = t.content();
    const nlohmann::json* animator = nullptr;
    // Only the root's own component list is searched, and if it holds several Animators the last
    // one counts.
    if (auto it = root.find("components"); it != root.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object() && c.value("type", std::string()) == "Animator") animator = &c;
    if (!animator) return "its root has no Animator";
    std::string path;
    if (auto f = animator->find("fields"); f != animator->end() && f->is_object())
        if (auto c = f->find("controller"); c != f->end() && c->is_object())
            path = c->value("asset", std::string());
    if (path.empty()) return "its Animator names no controller asset";
    auto controller = engine::Assets::Load<engine::AnimatorController>(path);
    if (!controller || controller->layers.empty()) return "its controller '" + path + "' has no layer";
    const engine::AnimatorControllerLayer& layer = controller->layers.front();
    if (layer.states.empty()) return "the first layer of '" + path + "' has no state";
    // Walk the states the first layer can reach from its default; a state that does not
    // advance and cannot be left holds the effect for good.
    const int count = static_cast<int>(layer.states.size());
    std::vector<bool> seen(static_cast<size_t>(count), false);
    // The clamp turns a default index of -1 into 0, and 7 into 2 when there are three states. It
    // needs at least one state, which the check above ensures.
    std::vector<int> open = {std::clamp(layer.defaultStateIndex, 0, count - 1)};
    bool anyExit = false;
    // One any-state transition with a destination of 0 or more counts as a way out of every state.
    for (const auto& tr : layer.anyStateTransitions) anyExit |= tr.destination >= 0;
    while (!open.empty()) {
        const int i = open.back();
        open.pop_back();
        // States can lead back to each other: with A to B to A, the second A is skipped here,
        // which lets the walk end.
        if (seen[static_cast<size_t>(i)]) continue;
        seen[static_cast<size_t>(i)] = true;
        const engine::AnimatorState& s = layer.states[static_cast<size_t>(i)];
        bool leaves = anyExit;
        for (const auto& tr : s.transitions)
            if (tr.destination >= 0) {
                leaves = true;
                open.push_back(tr.destination);
            }
        // A speed of 0 never brings the normalized time to 1, and a negative one runs away from
        // it. With a transition the state passes, since the next one may finish; only the presence
        // of a transition counts, not its conditions.
        if (s.speed <= 0.0f && !leaves)
            return "state '" + s.fullPath + "' of '" + path + "' has speed " + fmt::format("{}", s.speed) +
                   " and no way out";
    }
    return {};
}

}  // namespace

PoolAnimatorManager::PoolAnimatorManager(std::shared_ptr<engine::Template> t) : template_(std::move(t)) {
    if (!template_) return;
    const bool hasEffect = [&] {
        if (auto it = template_->content().find("components");
            it != template_->content().end() && it->is_array())
            for (const auto& c : *it)
                if (c.is_object() && c.value("type", std::string()) == "PoolAnimatorEffect") return true;
        return false;
    }();
    // This is only a warning because Create adds the component to each copy that lacks it.
    if (!hasEffect)
        CLog::LogWarning(
            fmt::format("Effect template '{}' has no PoolAnimatorEffect on its root; one is added",
                        TemplateName(*template_)));
    if (std::string why = WhyEffectNeverEnds(*template_); !why.empty()) {
        // The flag only informs the owner; Play does not read it and still makes effects from such
        // a template.
        templateReturns_ = false;
        CLog::LogError(
            fmt::format("Effect template '{}' never returns to its pool: {}", TemplateName(*template_), why));
    }
}

PoolAnimatorManager::~PoolAnimatorManager() {
    // Effects still playing must not call back into a manager that is gone.
    for (const auto& r : made_)
        if (PoolAnimatorEffect* e = r.get(); e && e->manager == this) e->manager = nullptr;
}

int PoolAnimatorManager::idleCount() const {
    // Effects that ended with their scene can still have entries in pool_, so its size alone would
    // count too many.
    return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const auto& r) { return bool(r); }));
}

int PoolAnimatorManager::liveCount() const {
    return static_cast<int>(
        std::count_if(made_.begin(), made_.end(), [this](const auto& r) { return r && r->manager == this; }));
}

PoolAnimatorEffect* PoolAnimatorManager::Create(engine::Vector2 position) {
    engine::SceneObject* o =
        engine::Instantiate(*template_, {position.x, position.y, 0.0f}, engine::Quaternion::identity());
    if (!o) return nullptr;
    PoolAnimatorEffect* effect = o->GetComponent<PoolAnimatorEffect>();
    if (!effect) {
        effect = o->AddComponent<PoolAnimatorEffect>();
        // An animator the component already has is kept.
        if (effect && !effect->animator) effect->animator = o->GetComponent<engine::Animator>();
    }
    if (!effect) return nullptr;
    // Dropping ended effects whenever one is made keeps made_ from growing with every scene the
    // pool outlives.
    std::erase_if(made_, [](const auto& r) { return !r; });
    made_.emplace_back(effect);
    return effect;
}

PoolAnimatorEffect* PoolAnimatorManager::Play(engine::Vector2 position) {
    if (!template_) return nullptr;
    while (!pool_.empty() && !pool_.back()) pool_.pop_back();
    PoolAnimatorEffect* effect = nullptr;
    // The loop above removed ended effects from the back, so the pool is now empty or its last
    // entry is alive. Dead entries further down wait until they reach the back.
    if (pool_.empty()) {
        effect = Create(position);
        if (!effect) return nullptr;
    } else {
        effect = pool_.back().get();
        pool_.pop_back();
        engine::SceneObject& o = effect->gameObject();
        o.transform().SetPosition({position.x, position.y, 0.0f});
        o.SetActive(true);
        // Rewinds the state to time 0. If it still stood at its end, the effect's Update would see
        // a time of 1 or more and return it at once.
        if (engine::Animator* a = effect->animator.get(); a && a->layerCount() > 0)
            a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.0f);
    }
    // Set before the count below, so that this effect is included; the 65th one playing gives the
    // warning.
    effect->manager = this;
    if (!warnedLive_ && liveCount() > WarnLiveCount) {
        warnedLive_ = true;
        CLog::LogWarning(
            fmt::format("Effect pool of '{}' has {} effects playing at once: does the effect ever end?",
                        TemplateName(*template_), liveCount()));
    }
    return effect;
}

void PoolAnimatorManager::Restore(PoolAnimatorEffect* effect) {
    // A second call for the same effect finds its manager already null and stops here. Otherwise
    // the effect would be in the pool twice and two plays could share it.
    if (!effect || effect->manager != this) return;
    effect->gameObject().SetActive(false);
    effect->manager = nullptr;
    pool_.emplace_back(effect);
}

}  // namespace Tamsel
