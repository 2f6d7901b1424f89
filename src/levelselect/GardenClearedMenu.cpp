/*
 * Shows one image per cleared garden and centres what is shown in each row. Awake flattens the
 * rows into slots_, and SetClearedGardens pairs entry i with slot i, so it has to run after Awake
 * or no image is updated.
 */
#include "levelselect/GardenClearedMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levelselect/LevelSelectGameMode.h"

namespace Tamsel {

void GardenClearedMenu::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    for (const Row& row : rows)
        for (const auto& image : row.images) slots_.push_back(image);
}

void GardenClearedMenu::SetClearedGardens(const std::vector<Info>& infos) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        engine::Image* image = slots_[i].get();
        if (!image) continue;
        // Slots past the end of the list are hidden, and an uncleared garden hides its own slot
        // instead of moving later ones up.
        const bool shown = i < infos.size() && infos[i].cleared;
        image->gameObject().SetActive(shown);
        if (!shown) continue;
        image->sprite = infos[i].sprite;
        image->color = infos[i].color;
    }
    // Each row's shown images, centred.
    for (const Row& row : rows) {
        std::vector<engine::RectTransform*> shown;
        for (const auto& image : row.images)
            if (image && image->gameObject().activeSelf())
                if (auto* rt = image->GetComponent<engine::RectTransform>()) shown.push_back(rt);
        const float n = static_cast<float>(shown.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            const float width = shown[k]->rect().width;
            // Only shown images are counted, so gaps from hidden ones close up: three of width 100
            // land at -100, 0 and 100, two at -50 and 50. Even spacing needs equal widths within a
            // row.
            shown[k]->anchoredPosition.x = (static_cast<float>(k) - (n - 1.0f) / 2.0f) * width;
        }
    }
}

void GardenClearedMenu::Close() {
    if (animator) animator->SetTrigger(CloseTrigger);
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->OnUIConfirm();
}

ENGINE_REGISTER(GardenClearedMenu::Row, void) {
    type.Field("images", &GardenClearedMenu::Row::images);
}

ENGINE_REGISTER(GardenClearedMenu, NavigatedMenuBehaviour) {
    type.Field("animator", &GardenClearedMenu::animator);
    type.Field("rows", &GardenClearedMenu::rows);
    type.Method("Close", &GardenClearedMenu::Close);
}

}  // namespace Tamsel
