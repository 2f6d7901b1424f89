#pragma once
// A dialog listing finished gardens, row by row (no flow opens it today). Close() confirms
// the level select's dialog wait; it hides nothing around it.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace engine {
class Animator;
class Image;
class Sprite;
}  // namespace engine

namespace Tamsel {

class GardenClearedMenu : public NavigatedMenuBehaviour {
public:
    struct Row {
        std::vector<engine::Ref<engine::Image>> images;
    };
    struct Info {
        bool cleared = false;
        std::shared_ptr<engine::Sprite> sprite;
        engine::Color color = engine::Color::white();
    };

    engine::Ref<engine::Animator> animator;
    std::vector<Row> rows;

    void SetClearedGardens(const std::vector<Info>& infos);

    void Close() override;
    void SetAroundStatus(bool) override {}
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Image>> slots_;
};

}  // namespace Tamsel
