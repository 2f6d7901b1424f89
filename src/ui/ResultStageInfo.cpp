/*
 * Fills the result header from the stage profile in the game selection. ShowStage sets the
 * localized name first, then builds the gate picture from the registry's template and puts the
 * stage's sprite on it. Each part can be missing without stopping those before it, so a stage
 * without a sprite still gets its name.
 */
#include "ui/ResultStageInfo.h"

#include "data/AssetList.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LocalizableBase.h"
#include "game/GameMode.h"
#include "game/GameSelection.h"
#include "ui/ResultUtility.h"

namespace Tamsel {

// The co_return makes this a coroutine that ends at once.
engine::Routine ResultStageInfo::MainRoutine() {
    co_return;
}

void ResultStageInfo::ShowStage() {
    const StageProfile* profile = GameMode::selection.stageProfile.get();
    if (!profile) return;
    if (LocalizableBase* name = m_nameText.get()) {
        name->SetKey(profile->stageNameKey);
        name->Apply(ResultUtility::Language(), {});
    }
    if (!profile->uiSprite) return;
    const AssetList* registry = AssetList::main.get();
    if (!registry || !registry->uiStageGateTemplate) {
        engine::Log::Warning("Result header: the registry has no uiStageGateTemplate; no gate picture");
        return;
    }
    // Without a gate parent the picture is placed under the header itself.
    engine::SceneObject* parent = m_gateParent ? &m_gateParent->gameObject() : &gameObject();
    // Removes the gate of an earlier call, so that repeated calls don't stack pictures.
    if (gateImage_) engine::Object::Destroy(gateImage_.get());
    engine::SceneObject* gate = engine::Instantiate(*registry->uiStageGateTemplate, parent);
    if (!gate) return;
    gateImage_ = gate;
    if (auto* image = gate->GetComponent<engine::Image>())
        image->sprite = profile->uiSprite;
    else
        engine::Log::Warning("Result header: the gate template has no image");
}

ENGINE_REGISTER(ResultStageInfo, ResultPage) {
    type.Field("m_nameText", &ResultStageInfo::m_nameText);
    type.Field("m_gateParent", &ResultStageInfo::m_gateParent);
}

}  // namespace Tamsel
