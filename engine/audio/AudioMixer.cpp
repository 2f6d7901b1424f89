/*
 * Gives each named group a slot in the running mixer and sends its volume there as a command. A
 * volume set while no mixer runs stays in the group and goes out at the next Resolve that gets a
 * slot.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/reflect/Registry.h"

namespace engine {

void AudioMixerGroup::SetVolume(float volume) {
    volume_ = std::max(0.0f, volume);
    dirty_ = true;
    Resolve();
}

int16_t AudioMixerGroup::Resolve() {
    Mixer* m = Audio::mixer();
    if (!m) return 0;
    // The slot belonged to an earlier mixer, so a new one is taken and the volume counts as
    // unsent.
    if (idGeneration_ != Audio::generation()) {
        id_ = static_cast<int16_t>(m->AllocateGroup());
        idGeneration_ = Audio::generation();
        dirty_ = true;
    }
    if (dirty_ && id_ > 0) {
        Mixer::Command c;
        c.op = Mixer::Op::GroupVolume;
        c.group = id_;
        c.f = volume_;
        m->Send(c);
        dirty_ = false;
    }
    return id_;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view name) {
    // Groups are kept between lookups, so callers share them and their volumes.
    if (made_.size() != groups.size()) {
        made_.clear();
        for (const std::string& g : groups) made_.push_back(std::make_shared<AudioMixerGroup>(g));
    }
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& g : made_)
        if (g->name().find(name) != std::string::npos) found.push_back(g);
    return found;
}

ENGINE_REGISTER(AudioMixer, Asset) {
    type.Field("groups", &AudioMixer::groups);
}

}  // namespace engine
