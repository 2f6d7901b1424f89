/*
 * Carries out the stage events: each Execute applies one kind of effect to the scene, the save,
 * the sound or the palette. Where a needed object such as the save, the music player or a game
 * mode is absent, the event does nothing. Events that work through object or template lists copy
 * the list first and report empty entries through WarnMissing. The two child events share
 * SetChildrenActive, and EventApplyPalette needs its Awake to have run before Execute has a
 * palette to blend to. The registrations at the end bind the settings by name.
 */
#include "world/StageEvents.h"

#include "data/MusicTrack.h"
#include "data/PaletteAsset.h"
#include "data/Preferences.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"
#include "game/TutorialGameMode.h"
#include "presentation/BackgroundMusic.h"
#include "presentation/InputStream.h"
#include "presentation/Palette.h"
#include "presentation/SoundEffects.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

namespace {

// The index counts from zero: a gap in the second place of targets is reported as entry 1.
void WarnMissing(const engine::Component& event, const char* list, size_t index) {
    engine::Log::Warning("Event '{}' ({}): entry {} of {} is missing, skipped", event.gameObject().name(),
                         event.typeName(), index, list);
}

// Every descendant of `o`, depth first in child order; the root itself is left out.
void CollectDescendants(const engine::SceneObject& o, bool activeOnly,
                        std::vector<engine::Ref<engine::SceneObject>>& out) {
    for (const auto& child : o.children()) {
        if (!child->alive()) continue;
        // Skipping an inactive child skips its whole subtree, since nothing below it can be active
        // in the hierarchy.
        if (activeOnly && !child->activeInHierarchy()) continue;
        out.emplace_back(child.get());
        CollectDescendants(*child, activeOnly, out);
    }
}

// Shows or hides the children of `root`, or with `recursive` its descendants: all of them to
// show, those active in the hierarchy to hide.
void SetChildrenActive(engine::SceneObject& root, bool recursive, bool active) {
    // Taken first: what an activation sets off may add or remove children.
    std::vector<engine::Ref<engine::SceneObject>> objects;
    // Hiding passes activeOnly as true, so an object that was already off is not touched. The list
    // has to be complete before the first SetActive: hiding a parent makes its children inactive
    // in the hierarchy, and a later walk would miss them. The references are tested again in the
    // loop because an earlier change may have destroyed an entry.
    if (recursive) {
        CollectDescendants(root, !active, objects);
    } else {
        for (const auto& child : root.children())
            if (child->alive()) objects.emplace_back(child.get());
    }
    for (const auto& o : objects)
        if (o) o->SetActive(active);
}

}  // namespace

void EventAchieveProgress::Execute() {
    SaveState* save = SaveState::main();
    if (!save) return;
    for (const std::string& name : progress) {
        const ProgressKey key = SaveState::Progress::StringToKey(name);
        // An unknown name is dropped here and the names after it are still tried.
        if (IsProgressKey(key)) save->progress.Achieve(key);
    }
}

void EventActivateCamera::Execute() {
    if (InputStream* feed = InputStream::main.get()) feed->Play();
}

void EventActivateChildObjects::Execute() {
    SetChildrenActive(gameObject(), recursive, true);
}

void EventDeactivateChildObjects::Execute() {
    SetChildrenActive(gameObject(), recursive, false);
}

void EventActivateObjects::Execute() {
    // A copy, because activating an object can run code that changes targets while the loop is
    // under way.
    const auto list = targets;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::SceneObject* o = list[i].get();
        if (!o) {
            WarnMissing(*this, "targets", i);
            continue;
        }
        // A stage object shown before the stage set it up would run half-built.
        if (const ObjectBehaviour* stageObject = o->GetComponent<ObjectBehaviour>())
            if (!stageObject->componentsInitialized()) continue;
        // Reached by plain objects and by stage objects already set up; one that is not yet set up
        // is passed over without a warning.
        o->SetActive(true);
    }
}

void EventDeactivateObjects::Execute() {
    const auto list = targets;
    for (size_t i = 0; i < list.size(); ++i) {
        if (engine::SceneObject* o = list[i].get())
            o->SetActive(false);
        else
            WarnMissing(*this, "targets", i);
    }
}

void EventInstantiateObjects::Execute() {
    const auto list = templates;
    engine::SceneObject* under = parent.get();
    // An empty entry costs only itself: with three templates and the second missing, the first and
    // third are still created.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i])
            engine::Instantiate(*list[i], under);
        else
            WarnMissing(*this, "templates", i);
    }
}

void EventPlayBgm::Execute() {
    BackgroundMusic* music = BackgroundMusic::main.get();
    if (!bgmTrack || !music) return;
    // Comes before the preference test so that the player holds the new track even while music is
    // off. Without preferences, music counts as switched on.
    music->SetTrack(bgmTrack);
    const Preferences* preferences = Preferences::main();
    if (!preferences || preferences->bgmEnabled()) music->Play();
}

void EventPlaySound::Execute() {
    for (SoundEffect s : sounds) SoundEffects::PlaySound(s, 1.0f);
}

void EventStartGrow::Execute() {
    const auto list = growObjects;
    for (size_t i = 0; i < list.size(); ++i) {
        // Only raises the flag; the growing itself is left to the stage object.
        if (ObjectBehaviour* o = list[i].get())
            o->growEnabled = true;
        else
            WarnMissing(*this, "growObjects", i);
    }
}

// Without a palette asset destination_ stays null, and Execute then returns at once.
void EventApplyPalette::Awake() {
    destination_ = m_palette ? Palette::CreatePalette(m_palette) : nullptr;
}

void EventApplyPalette::Execute() {
    if (!destination_) return;
    // A running level takes precedence and does its own blending; the tutorial is asked only when
    // there is no level, and with neither the palette is left alone.
    if (LevelGameMode* level = LevelGameMode::main.get()) {
        level->StartBlendPalette(destination_, m_duration);
    } else if (const TutorialGameMode* tutorial = TutorialGameMode::main.get()) {
        Palette::Interpolate(tutorial->palette, destination_, m_duration, 0.0f);
    }
}

ENGINE_REGISTER(EventAchieveProgress, EventBehaviour) {
    type.Field("progress", &EventAchieveProgress::progress);
}
// Registered with an empty body because this kind adds no settings of its own.
ENGINE_REGISTER(EventActivateCamera, EventBehaviour) {}
ENGINE_REGISTER(EventActivateChildObjects, EventBehaviour) {
    type.Field("recursive", &EventActivateChildObjects::recursive);
}
ENGINE_REGISTER(EventDeactivateChildObjects, EventBehaviour) {
    type.Field("recursive", &EventDeactivateChildObjects::recursive);
}
ENGINE_REGISTER(EventActivateObjects, EventBehaviour) {
    type.Field("targets", &EventActivateObjects::targets);
}
ENGINE_REGISTER(EventDeactivateObjects, EventBehaviour) {
    type.Field("targets", &EventDeactivateObjects::targets);
}
ENGINE_REGISTER(EventInstantiateObjects, EventBehaviour) {
    type.Field("templates", &EventInstantiateObjects::templates);
    type.Field("parent", &EventInstantiateObjects::parent);
}
ENGINE_REGISTER(EventPlayBgm, EventBehaviour) {
    type.Field("bgmTrack", &EventPlayBgm::bgmTrack);
}
ENGINE_REGISTER(EventPlaySound, EventBehaviour) {
    type.Field("sounds", &EventPlaySound::sounds);
}
ENGINE_REGISTER(EventStartGrow, EventBehaviour) {
    type.Field("growObjects", &EventStartGrow::growObjects);
}
// destination_ is not registered, as Awake derives it from m_palette.
ENGINE_REGISTER(EventApplyPalette, EventBehaviour) {
    type.Field("m_palette", &EventApplyPalette::m_palette);
    type.Field("m_duration", &EventApplyPalette::m_duration);
}
ENGINE_REGISTER(EventCameraMove, EventBehaviour) {
    type.Field("playerViewOffsetRatio", &EventCameraMove::playerViewOffsetRatio);
    type.Field("cameraZoom", &EventCameraMove::cameraZoom);
}

}  // namespace Tamsel
