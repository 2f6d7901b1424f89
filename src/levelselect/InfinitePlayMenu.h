#pragma once
// Free play: the list of every garden ever entered from a gate (rows of InfinitePlayElement),
// a window the pause menu opens.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace Tamsel {

class InfinitePlayElement;

class InfinitePlayMenu : public engine::Behaviour {
public:
    static constexpr const char* CloseTrigger = "Close";

    engine::Ref<engine::Animator> animator;
    engine::Ref<InfinitePlayElement> menuElement;

    void PopulateMenu();
    void Close();

    void Start() override;
};

}  // namespace Tamsel
