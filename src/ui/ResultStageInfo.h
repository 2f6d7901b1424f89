#pragma once
// The result screen's header: the stage's name and its gate picture. The menu opens it; its
// own MainRoutine is never run.

#include "engine/core/Object.h"
#include "ui/ResultPage.h"

namespace engine {
class RectTransform;
}

namespace Tamsel {

class LocalizableBase;

class ResultStageInfo : public ResultPage {
public:
    engine::Ref<LocalizableBase> m_nameText;
    engine::Ref<engine::RectTransform> m_gateParent;

    engine::Routine MainRoutine() override;
    // Shows the name and gate picture of the selected stage, when there is one.
    void ShowStage();

private:
    engine::Ref<engine::SceneObject> gateImage_;
};

}  // namespace Tamsel
