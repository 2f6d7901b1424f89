#pragma once
// The clips of the sound effects, indexed by the effect numbers (SoundEffect); an empty entry
// is silent.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

namespace Tamsel {

class SoundEffectsList : public engine::Asset {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
};

}  // namespace Tamsel
