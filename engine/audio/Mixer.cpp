#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      queue_(new Command[kQueueSize]),
      voices_(new Voice[kMaxSources]),
      status_(new Status[kMaxSources]) {
    groupVolume_.fill(1.0f);
    freeSlots_.reserve(kMaxSources);
    for (int i = kMaxSources - 1; i >= 0; --i) freeSlots_.push_back(i);
}

Mixer::~Mixer() {
    for (int i = 0; i < kMaxSources; ++i) Hold(voices_[i], nullptr);
    for (OneShot& s : oneShots_)
        if (s.clip) s.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
}

// ---- main thread ----

int Mixer::AllocateSource() {
    if (freeSlots_.empty()) {
        Log::Warning("Audio: all {} sources are in use; a new source stays silent", kMaxSources);
        return -1;
    }
    int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
}

void Mixer::FreeSource(int slot) {
    if (slot < 0 || slot >= kMaxSources) return;
    Command c;
    c.op = Op::Release;
    c.slot = slot;
    Send(c);
    freeSlots_.push_back(slot);
}

int Mixer::AllocateGroup() {
    if (nextGroup_ >= kMaxGroups) {
        Log::Warning("Audio: more than {} mixer groups; the rest share the master level", kMaxGroups - 1);
        return 0;
    }
    return nextGroup_++;
}

uint64_t Mixer::Send(Command c, const std::shared_ptr<const ClipData>& clip) {
    c.seq = nextSeq_++;
    c.clip = clip.get();
    if (clip) {
        clip->lastCommand = c.seq;
        if (!clip->retained) {
            clip->retained = true;
            retained_.push_back(clip);
        }
    }
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) >= static_cast<uint32_t>(kQueueSize)) {
        if (drainFull) drainFull(drainUser);
        if (tail - head_.load(std::memory_order_acquire) >= static_cast<uint32_t>(kQueueSize)) {
            Log::Warning("Audio: the command queue is full; a command was dropped");
            return c.seq;
        }
    }
    queue_[tail % kQueueSize] = c;
    tail_.store(tail + 1, std::memory_order_release);
    return c.seq;
}

void Mixer::CollectClips() {
    const uint64_t done = processedSeq();
    auto unused = [done](const std::shared_ptr<const ClipData>& c) {
        bool free =
            c.use_count() == 1 && c->voiceRefs.load(std::memory_order_acquire) == 0 && c->lastCommand <= done;
        if (free) c->retained = false;
        return free;
    };
    retained_.erase(std::remove_if(retained_.begin(), retained_.end(), unused), retained_.end());
}

// ---- audio side ----

bool Mixer::Pop(Command& c) {
    uint32_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    c = queue_[head % kQueueSize];
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::ProcessCommands() {
    Command c;
    uint64_t last = 0;
    while (Pop(c)) {
        Apply(c);
        last = c.seq;
    }
    if (last) processedSeq_.store(last, std::memory_order_release);
}

void Mixer::Hold(Voice& v, const ClipData* clip) {
    if (v.clip == clip) return;
    if (v.clip) v.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
    v.clip = clip;
    if (clip) clip->voiceRefs.fetch_add(1, std::memory_order_acq_rel);
}

void Mixer::Apply(const Command& c) {
    if (c.op == Op::GroupVolume) {
        if (c.group > 0 && c.group < kMaxGroups) groupVolume_[c.group] = std::max(0.0f, c.f);
        return;
    }
    if (c.slot < 0 || c.slot >= kMaxSources) return;
    Voice& v = voices_[c.slot];
    auto stopOneShots = [&] {
        for (OneShot& s : oneShots_)
            if (s.owner == c.slot && s.clip) {
                s.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
                s.clip = nullptr;
                s.owner = -1;
            }
    };
    switch (c.op) {
        case Op::SetClip:
            Hold(v, c.clip);
            v.state = Voice::State::Stopped;
            v.pos = 0;
            v.frac = 0.0;
            break;
        case Op::Play:
            v.state = Voice::State::Stopped;
            v.end = kNever;
            if (!v.clip || v.clip->frames <= 0) break;
            v.pos = std::max<int64_t>(0, c.b);
            v.frac = 0.0;
            if (v.pos >= v.clip->frames) {
                if (!v.loop) break;
                v.pos %= v.clip->frames;
            }
            v.start = std::max(c.a, clock_);
            v.state = Voice::State::Scheduled;
            v.fresh = true;
            break;
        case Op::SetEnd:
            v.end = c.a;
            break;
        case Op::SetPosition:
            v.pos = std::max<int64_t>(0, c.b);
            v.frac = 0.0;
            if (v.clip && v.pos >= v.clip->frames) v.pos = v.loop ? v.pos % v.clip->frames : v.clip->frames;
            break;
        case Op::Stop:
            v.state = Voice::State::Stopped;
            stopOneShots();
            break;
        case Op::SetVolume:
            v.volume = std::max(0.0f, c.f);
            break;
        case Op::SetPitch:
            v.pitch = std::max(0.0f, c.f);
            break;
        case Op::SetMute:
            v.mute = c.flag;
            break;
        case Op::SetLoop:
            v.loop = c.flag;
            break;
        case Op::SetGroup:
            v.group = c.group > 0 && c.group < kMaxGroups ? c.group : 0;
            break;
        case Op::OneShot: {
            if (!c.clip || c.clip->frames <= 0) break;
            OneShot* slot = nullptr;
            for (OneShot& s : oneShots_)
                if (!s.clip) {
                    slot = &s;
                    break;
                }
            if (!slot) {  // steal the oldest
                slot = &oneShots_[0];
                for (OneShot& s : oneShots_)
                    if (s.serial < slot->serial) slot = &s;
                slot->clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
            }
            *slot = OneShot{};
            slot->clip = c.clip;
            c.clip->voiceRefs.fetch_add(1, std::memory_order_acq_rel);
            slot->owner = c.slot;
            slot->scale = std::max(0.0f, c.f);
            slot->serial = ++oneShotSerial_;
            break;
        }
        case Op::Release:
            stopOneShots();
            Hold(v, nullptr);
            v = Voice{};
            break;
        case Op::GroupVolume:
            break;
    }
    Status& st = status_[c.slot];
    st.playing.store(v.state != Voice::State::Stopped, std::memory_order_relaxed);
    st.position.store(v.pos, std::memory_order_relaxed);
    st.ack.store(c.seq, std::memory_order_release);
}

void Mixer::Render(float* out, int frames) {
    while (frames > 0) {
        int n = std::min(frames, kBlockFrames);
        ProcessCommands();
        RenderBlock(out, n);
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::RenderBlock(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (int i = 0; i < kMaxSources; ++i) {
        Voice& v = voices_[i];
        if (v.state == Voice::State::Stopped) continue;
        MixVoice(v, out, frames);
        status_[i].playing.store(v.state != Voice::State::Stopped, std::memory_order_relaxed);
        status_[i].position.store(v.pos, std::memory_order_relaxed);
    }
    for (OneShot& s : oneShots_)
        if (s.clip && !MixOneShot(s, out, frames)) {
            s.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
            s.clip = nullptr;
            s.owner = -1;
        }
    clock_ += frames;
    mixedFrames_.store(clock_, std::memory_order_release);
}

namespace {

// Mixes frames [begin, end) of the block from a clip, ramping the gain from g0 to g1.
// Returns false when a non-looping clip ran out.
bool MixClip(const ClipData& clip, int64_t& pos, double& frac, double step, bool loop, float g0, float g1,
             float* out, int begin, int end) {
    const float* s = clip.samples.data();
    const int64_t n = clip.frames;
    const bool stereo = clip.channels == 2;
    const int count = end - begin;
    const float dg = count > 0 ? (g1 - g0) / static_cast<float>(count) : 0.0f;
    float g = g0;
    if (step == 1.0 && frac == 0.0) {
        // The common case: same rate, no pitch. Copies runs up to the clip's end.
        int i = begin;
        while (i < end) {
            int run = static_cast<int>(std::min<int64_t>(end - i, n - pos));
            float* o = out + 2 * i;
            if (stereo) {
                const float* p = s + 2 * pos;
                if (dg == 0.0f)
                    for (int k = 0; k < run; ++k) {
                        o[2 * k] += p[2 * k] * g;
                        o[2 * k + 1] += p[2 * k + 1] * g;
                    }
                else
                    for (int k = 0; k < run; ++k) {
                        g += dg;
                        o[2 * k] += p[2 * k] * g;
                        o[2 * k + 1] += p[2 * k + 1] * g;
                    }
            } else {
                const float* p = s + pos;
                for (int k = 0; k < run; ++k) {
                    g += dg;
                    float x = p[k] * g;
                    o[2 * k] += x;
                    o[2 * k + 1] += x;
                }
            }
            i += run;
            pos += run;
            if (pos >= n) {
                if (!loop) return false;
                pos = 0;
            }
        }
        return true;
    }
    for (int i = begin; i < end; ++i) {
        int64_t next = pos + 1 < n ? pos + 1 : (loop ? 0 : pos);
        float t = static_cast<float>(frac);
        float l, r;
        if (stereo) {
            l = s[2 * pos] + (s[2 * next] - s[2 * pos]) * t;
            r = s[2 * pos + 1] + (s[2 * next + 1] - s[2 * pos + 1]) * t;
        } else {
            l = r = s[pos] + (s[next] - s[pos]) * t;
        }
        g += dg;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        frac += step;
        int64_t adv = static_cast<int64_t>(frac);
        frac -= static_cast<double>(adv);
        pos += adv;
        if (pos >= n) {
            if (!loop) return false;
            pos %= n;
        }
    }
    return true;
}

}  // namespace

bool Mixer::MixVoice(Voice& v, float* out, int frames) {
    if (!v.clip || v.clip->frames <= 0) {
        v.state = Voice::State::Stopped;
        return false;
    }
    int begin = 0;
    if (v.state == Voice::State::Scheduled) {
        if (v.start >= clock_ + frames) return true;
        begin = static_cast<int>(std::max<int64_t>(0, v.start - clock_));
        v.state = Voice::State::Playing;
        startedPlays_.fetch_add(1, std::memory_order_relaxed);
    }
    int end = frames;
    if (v.end != kNever) {
        int64_t e = v.end - clock_;
        if (e <= begin) {
            v.state = Voice::State::Stopped;
            return false;
        }
        if (e < frames) end = static_cast<int>(e);
    }
    const float target = v.mute ? 0.0f : v.volume * groupVolume_[v.group];
    const float g0 = v.fresh ? target : v.gain;
    v.fresh = false;
    v.gain = target;
    const double step = static_cast<double>(v.pitch) * v.clip->frequency / sampleRate_;
    bool alive = MixClip(*v.clip, v.pos, v.frac, step, v.loop, g0, target, out, begin, end);
    if (!alive) {
        v.pos = v.clip->frames;
        v.state = Voice::State::Stopped;
        return false;
    }
    if (end < frames) {
        v.state = Voice::State::Stopped;
        return false;
    }
    return true;
}

bool Mixer::MixOneShot(OneShot& s, float* out, int frames) {
    if (s.fresh) startedOneShots_.fetch_add(1, std::memory_order_relaxed);
    const Voice* owner = s.owner >= 0 ? &voices_[s.owner] : nullptr;
    const float level = owner ? (owner->mute ? 0.0f : owner->volume * groupVolume_[owner->group]) : 1.0f;
    const float target = level * s.scale;
    const float g0 = s.fresh ? target : s.gain;
    s.fresh = false;
    s.gain = target;
    const float pitch = owner ? owner->pitch : 1.0f;
    const double step = static_cast<double>(pitch) * s.clip->frequency / sampleRate_;
    return MixClip(*s.clip, s.pos, s.frac, step, false, g0, target, out, 0, frames);
}

}  // namespace engine
