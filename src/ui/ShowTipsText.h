#pragma once
// A tip trigger: when its object becomes active and the tip is not done yet (its completion
// progress key is not achieved, and it has pages), it opens a tip window; once that window
// has closed it achieves the key, so the tip never shows again. The window comes from
// m_windowTemplate, or is the TipsTextMenu on the trigger's own object (a window template
// that carries its own trigger, like the pause menu's how-to-play).
//
// tipsOpen tells the rest of the game that a tip is showing: the stage's idle auto-pause,
// the level select's waits and the light catcher hold back while it is true.

#include <memory>
#include <string>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/LocalizationKey.h"

namespace engine {
class Template;
}

namespace Tamsel {

class ShowTipsText : public engine::Behaviour {
public:
    // One page of a tip.
    struct Page {
        LocalizationKey showTitle = LocalizationKey::None;  // None: no title row
        LocalizationKey showText = LocalizationKey::None;   // None: no text row
        std::shared_ptr<engine::Template> controlAnimationTemplate;
        bool paused = true;
        engine::Ref<engine::SceneObject> lookAtTarget;  // not read by the window
        float cameraLookUpRatio = 0.25f;
        float cameraZoom = 1.0f;
    };

    std::shared_ptr<engine::Template> m_windowTemplate;
    bool windowBackground = false;
    bool managePause = true;
    bool manageHud = true;
    bool manageCamera = true;
    bool countAsOpen = false;
    std::string m_completionProgress;
    ProgressKey m_completionProgressKey = ProgressKey::NONE;
    std::vector<Page> m_pages;
    // Shows the tip although it is done; cleared when the tip starts.
    bool forceDisplay = false;

    static inline int tipsCount = 0;
    static bool tipsOpen() { return tipsCount > 0; }

    bool canDisplay() const;
    bool isOpened() const { return countAsOpen; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowRoutine();
    void CountAsOpen();
    void StopCountingAsOpen();
};

}  // namespace Tamsel
