#pragma once
// Named mixer groups with a volume each, as a data asset:
//   {"type": "AudioMixer", "fields": {"groups": ["Master", "SFX", "BGM"]}}
// A source routed to a group is scaled by the group's volume.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioMixerGroup : public Object {
public:
    explicit AudioMixerGroup(std::string name) { SetName(std::move(name)); }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // The mixer's number for this group (allocated on first use per mixer); 0 when none.
    int16_t Resolve();

private:
    float volume_ = 1.0f;
    int16_t id_ = 0;
    uint32_t idGeneration_ = 0;  // the mixer `id_` belongs to
    bool dirty_ = true;          // the volume is still to be sent
};

class AudioMixer : public Asset {
public:
    std::vector<std::string> groups;  // names, from the data

    // Groups whose name contains `name`, in the data's order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view name);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) {
        auto found = FindMatchingGroups(name);
        return found.empty() ? nullptr : found.front();
    }

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> made_;
};

}  // namespace engine
