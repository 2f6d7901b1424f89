#pragma once
// One page of the result screen (and the base of its header). The menu writes its copy of the
// stage's result before asking IsSkip; a page that is not skipped is activated and its
// MainRoutine runs to its end, and it fades out when the next shown page comes.

#include "data/StageResult.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class ResultPage : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> m_animator;
    StageResult m_stageResult;
    bool m_isTutorial = false;
    bool m_isLastPage = false;
    float m_nextPageTapDelay = 0.25f;
    float m_nextPageTapTimeout = 0.0f;  // 0: the closing tap wait never ends by itself

    // Set-up, run at the page's first activation and by the menu at its creation.
    virtual void Prepare() {}
    virtual bool IsSkip() { return m_isTutorial; }
    virtual engine::Routine MainRoutine() = 0;
    virtual engine::Routine FadeOut();

    // The animator's controller has a parameter of exactly this name.
    bool HasAnimatorParameter(const char* name) const;

    void Awake() override { Prepare(); }
};

}  // namespace Tamsel
