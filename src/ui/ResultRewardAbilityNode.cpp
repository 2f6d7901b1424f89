/*
 * Registers a spice board's texts, icon, bar and animators under their field names and finds the
 * board's own rectangle on request. Nothing here writes to those parts: they are public references
 * for the code that fills the board.
 */
#include "ui/ResultRewardAbilityNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/LocalizableBase.h"

namespace Tamsel {

// A lookup that finds nothing is not remembered: rectTrans_ stays empty, and the next call
// searches again.
engine::RectTransform* ResultRewardAbilityNode::rectTrans() {
    if (!rectTrans_) rectTrans_ = GetComponent<engine::RectTransform>();
    return rectTrans_.get();
}

// rectTrans_ is not registered, since rectTrans() fills it at run time.
ENGINE_REGISTER(ResultRewardAbilityNode, engine::Behaviour) {
    type.Field("nameLocalizable", &ResultRewardAbilityNode::nameLocalizable);
    type.Field("gainLocalizable", &ResultRewardAbilityNode::gainLocalizable);
    type.Field("iconImage", &ResultRewardAbilityNode::iconImage);
    type.Field("iconAnimator", &ResultRewardAbilityNode::iconAnimator);
    type.Field("progressSlider", &ResultRewardAbilityNode::progressSlider);
    type.Field("curValueLocalizable", &ResultRewardAbilityNode::curValueLocalizable);
    type.Field("maxValueLocalizable", &ResultRewardAbilityNode::maxValueLocalizable);
    type.Field("usableCountLocalizable", &ResultRewardAbilityNode::usableCountLocalizable);
    type.Field("usableCountAnimator", &ResultRewardAbilityNode::usableCountAnimator);
    type.Field("descriptionLocalizable", &ResultRewardAbilityNode::descriptionLocalizable);
    type.Field("rankLocalizable", &ResultRewardAbilityNode::rankLocalizable);
}

}  // namespace Tamsel
