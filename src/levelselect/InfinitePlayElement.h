#pragma once
// One row of the free-play list: the garden's picture in its first variation's colour, its
// name, the best seed time and best seed count of its free-play record, a mark while it was
// never played in free play; a tap starts the garden in free play.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;
class StageProfile;

class InfinitePlayElement : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> newIcon;
    engine::Ref<engine::Image> gateIcon;
    engine::Ref<LocalizableBase> stageNameLocalizable;
    // Their texts hold "{0}" (the time) and "{0}" "{1}" (best and total seeds).
    engine::Ref<LocalizableBase> seedCompTimeLocalizable;
    engine::Ref<LocalizableBase> bestSeedLocalizable;
    std::shared_ptr<StageProfile> m_stageProfile;

    // "hh:mm:ss" of a best time in seconds (hours at most 99); "--:--:--" without one.
    static std::string FormatBestTime(float seconds);
    // Best and total seeds, each right-aligned in three characters.
    static std::string FormatSeeds(int best, int total);

    void InitData(std::shared_ptr<StageProfile> profile);
    void OnClick();
};

}  // namespace Tamsel
