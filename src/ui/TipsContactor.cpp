/*
 * Turns the player's movement into one-off tips. Awake drops the sets whose tip was achieved
 * earlier; after that Collision searches for a contact, HandleContact picks a set for it, and
 * WaitRoutine creates the tip, waits for its end and removes the set. contactEnabledValue ties
 * these together: it is cleared when a routine starts and worked out again from the remaining sets
 * when the routine ends.
 */
#include "ui/TipsContactor.h"

#include <nlohmann/json.hpp>

#include "data/ProgressState.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "foundation/Physics2DBuffers.h"
#include "foundation/native/NativePhysics.h"
#include "ui/ShowTipsText.h"
#include "world/PodBehaviour.h"
#include "world/SeedBase.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {
namespace {

// Without a save nothing counts as achieved: Awake then keeps its sets, and a set with a
// requirement is not offered.
bool Achieved(ProgressKey key) {
    const SaveState* save = SaveState::main();
    return save && save->progress.IsAchieved(key);
}

// A sweep that throws is reported as one that hit nothing, so Collision goes on to its overlap
// test.
TamselNative::SweepResult Sweep(engine::Vector2 from, engine::Vector2 to, float radius) {
    try {
        return TamselNative::NativePhysics::Sweep(from, to, radius, Layers::Object);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// Searches the template's JSON for the first ShowTipsText component and reads its
// m_completionProgress. A missing template, component or field, or one of the wrong JSON type,
// gives NONE.
ProgressKey TipsContactor::Set::completionProgressKey() const {
    if (!textTemplate) return ProgressKey::NONE;
    // Read from the template's trigger without building it.
    const nlohmann::json& root = textTemplate->content();
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return ProgressKey::NONE;
    for (const nlohmann::json& c : *components) {
        if (c.value("type", "") != "ShowTipsText") continue;
        const auto fields = c.find("fields");
        // The first trigger found decides: without usable fields the answer is NONE, and later
        // components are not tried.
        if (fields == c.end() || !fields->is_object()) return ProgressKey::NONE;
        const auto name = fields->find("m_completionProgress");
        if (name == fields->end() || !name->is_string()) return ProgressKey::NONE;
        return Progress::StringToKey(name->get<std::string>());
    }
    return ProgressKey::NONE;
}

ProgressKey TipsContactor::Set::requirementProgressKey() const {
    return Progress::StringToKey(requirementProgress);
}

void TipsContactor::Awake() {
    // This filter runs once. A set whose key is achieved later by other means stays in the list
    // until its own contact uses it.
    std::erase_if(tipsSets, [](const Set& s) { return Achieved(s.completionProgressKey()); });
    RefreshEnabled();
}

void TipsContactor::RefreshEnabled() {
    contactEnabledValue = !tipsSets.empty();
    gameObject().SetActive(contactEnabledValue);
}

// A set whose requirement is unmet is passed over and does not block later ones for the same
// target. The pointer returned leads into tipsSets, so it must not be kept across a change of that
// list.
const TipsContactor::Set* TipsContactor::FindSet(Target target) const {
    for (const Set& s : tipsSets) {
        if (s.target != target) continue;
        const ProgressKey required = s.requirementProgressKey();
        if (required == ProgressKey::NONE || Achieved(required)) return &s;
    }
    return nullptr;
}

void TipsContactor::Collision(engine::Vector2 position, engine::Vector2 nextPosition) {
    if (!contactEnabledValue) return;
    const TamselNative::SweepResult hit = Sweep(position, nextPosition, contactRadius);
    // A sweep hit settles the step even if it is no seed; pods are looked for only when the sweep
    // found nothing.
    if (hit.hit) {
        HandleContact(hit.hit, {});
        return;
    }
    auto& buffer = Physics2DBuffers::colliderBuffer();
    // The circle lies at the start of the step, not at nextPosition. Only the first n buffer
    // entries belong to this query, hence the span of n.
    const int n = engine::Physics2D::OverlapCircle(position, contactRadius, buffer);
    if (n > 0)
        HandleContact(nullptr, std::span<engine::Collider2D* const>(buffer.data(), static_cast<size_t>(n)));
}

void TipsContactor::HandleContact(TamselNative::ITransformable* sweepHit,
                                  std::span<engine::Collider2D* const> overlaps) {
    if (!contactEnabledValue) return;
    const Set* found = nullptr;
    if (sweepHit) {
        auto* seed = dynamic_cast<SeedBase*>(sweepHit);
        if (seed && !dynamic_cast<SpectraBehaviour*>(seed)) found = FindSet(Target::Seed);
    } else {
        // The player's own collider and the plants overlap the circle as well: the first
        // collider whose object carries a pod counts.
        bool pod = false;
        for (engine::Collider2D* c : overlaps)
            if (c && c->gameObject().GetComponent<PodBehaviour>()) pod = true;
        if (pod) found = FindSet(Target::Pod);
    }
    if (!found) return;
    // Cleared before the routine starts, so that contacts during the delay are ignored too, not
    // just those while the tip shows.
    contactEnabledValue = false;
    StartRoutine(WaitRoutine(*found));
}

// The set is taken by value because the coroutine outlives the call, while the caller's pointer
// leads into a vector that may change.
engine::Routine TipsContactor::WaitRoutine(Set set) {
    if (set.delay > 0.0f) co_await engine::WaitForSeconds{set.delay};
    engine::SceneObject* tip = set.textTemplate ? engine::Instantiate(*set.textTemplate) : nullptr;
    // The tip may go away while the routine is suspended, so it is held through refs that are
    // tested again every frame.
    engine::Ref<engine::SceneObject> tipRef(tip);
    ShowTipsText* trigger = tip ? tip->GetComponent<ShowTipsText>() : nullptr;
    engine::Ref<ShowTipsText> triggerRef(trigger);
    if (!trigger) engine::Log::Warning("A first-contact tip template has no tip on its root");
    // The wait ends as soon as the tip or its trigger is gone, inactive or disabled. Without a
    // trigger it ends at once and the tip is destroyed below.
    while (tipRef && tipRef->activeInHierarchy() && triggerRef && triggerRef->enabled())
        co_await engine::NextFrame{};
    if (engine::SceneObject* o = tipRef.get()) engine::Object::Destroy(o);
    // The set is used, whether or not its tip could show.
    for (auto it = tipsSets.begin(); it != tipsSets.end(); ++it) {
        // The set is found again by its contents, as the routine holds a copy. Of two equal sets
        // one is removed, so the other can still show its tip. The loop must stop after the erase,
        // which invalidates the iterator.
        if (it->textTemplate == set.textTemplate && it->target == set.target &&
            it->requirementProgress == set.requirementProgress) {
            tipsSets.erase(it);
            break;
        }
    }
    RefreshEnabled();
}

ENGINE_REGISTER_ENUM(TipsContactor::Target, {{"Seed", 0}, {"Pod", 1}});
ENGINE_REGISTER(TipsContactor::Set, void) {
    type.Field("target", &TipsContactor::Set::target);
    type.Field("delay", &TipsContactor::Set::delay);
    type.Field("textTemplate", &TipsContactor::Set::textTemplate);
    type.Field("requirementProgress", &TipsContactor::Set::requirementProgress);
}
ENGINE_REGISTER(TipsContactor, engine::Behaviour) {
    type.Field("tipsSets", &TipsContactor::tipsSets);
    type.Field("contactRadius", &TipsContactor::contactRadius);
}

}  // namespace Tamsel
