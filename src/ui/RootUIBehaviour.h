#pragma once
// The title scene's UI root.

#include "engine/core/Object.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {

class RootUIBehaviour : public UIBehaviour {
public:
    static inline engine::Ref<RootUIBehaviour> main;

    // The notice of an outdated game, from the registry's template.
    void ShowVersionWarning();

    void Awake() override;
};

}  // namespace Tamsel
