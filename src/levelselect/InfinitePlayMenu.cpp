/*
 * Builds the free-play list at Start by cloning a template row for each unlocked garden, and
 * closes the window by animation or by destroying it.
 */
#include "levelselect/InfinitePlayMenu.h"

#include "data/AssetList.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "levelselect/InfinitePlayElement.h"

namespace Tamsel {

void InfinitePlayMenu::Start() {
    if (SaveState* record = SaveState::main())
        record->progress.Achieve(ProgressKey::TIPS_FIRST_OPEN_INFINIT_PLAY_MENU);
    PopulateMenu();
}

// Rows from an earlier call are not removed, so a second call would list the gardens twice.
void InfinitePlayMenu::PopulateMenu() {
    InfinitePlayElement* model = menuElement.get();
    const AssetList* assets = AssetList::main.get();
    const SaveState* record = SaveState::main();
    if (!model || !assets || !record) return;
    engine::SceneObject* parent = model->gameObject().parent();
    for (const std::shared_ptr<StageProfile>& profile : assets->levelStageProfiles) {
        if (!profile || !record->infiniteModeState.IsUnlockedLevel(profile->levelID)) continue;
        engine::SceneObject* row = engine::Instantiate(&model->gameObject(), parent);
        if (!row) continue;
        // The clone may come from a template that is inactive, so it is switched on by itself.
        if (!row->activeSelf()) row->SetActive(true);
        if (auto* element = row->GetComponent<InfinitePlayElement>()) element->InitData(profile);
    }
    // The template is only a model and is hidden after the loop, once its clones exist.
    if (model->gameObject().activeSelf()) model->gameObject().SetActive(false);
}

void InfinitePlayMenu::Close() {
    // Without an animator that has the trigger, no closing animation can run, so the window is
    // destroyed at once.
    if (animator && animator->HasParameter(CloseTrigger))
        animator->SetTrigger(CloseTrigger);
    else
        engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(InfinitePlayMenu, engine::Behaviour) {
    type.Field("animator", &InfinitePlayMenu::animator);
    type.Field("menuElement", &InfinitePlayMenu::menuElement);
    type.Method("Close", &InfinitePlayMenu::Close);
}

}  // namespace Tamsel
