/*
 * Mixes voices and one-shots into stereo blocks, driven by commands that the main thread puts into
 * a ring queue. Before each block the audio side drains the queue, applies the commands to its own
 * voice state, adds each active sound to the output and then advances the frame clock. Results
 * travel back through atomics: per-slot status, acknowledged sequence numbers and the clock. Clips
 * cross over as raw pointers, kept alive by the main side's retained_ list until no queued command
 * and no voice refers to them. Streamed clips borrow one of a fixed set of Vorbis decoders while
 * they play.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Log.h"

namespace engine {

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      queue_(new Command[kQueueSize]),
      voices_(new Voice[kMaxSources]),
      status_(new Status[kMaxSources]) {
    // Group 0 means "no group" and stays at 1, because Apply refuses volume changes for it.
    groupVolume_.fill(1.0f);
    freeSlots_.reserve(kMaxSources);
    // Pushed in descending order so that pop_back hands out slot 0 first.
    for (int i = kMaxSources - 1; i >= 0; --i) freeSlots_.push_back(i);
    // The decoders work in memory of their own, so streaming allocates nothing on the audio side.
    for (Stream& st : streams_) {
        st.memory.reset(new char[kStreamDecoderBytes]);
        st.window.reset(new float[2 * static_cast<size_t>(kStreamWindowFrames)]);
    }
    scratch_.reset(new float[2 * static_cast<size_t>(kStreamWindowFrames)]);
}

Mixer::~Mixer() {
    // ClipData is shared and can outlive the mixer, so the voice counts are given back. Decoders
    // are closed here while the memory they work in still exists.
    for (int i = 0; i < kMaxSources; ++i) {
        ReleaseStream(voices_[i].stream);
        Hold(voices_[i], nullptr);
    }
    for (OneShot& s : oneShots_) {
        ReleaseStream(s.stream);
        if (s.clip) s.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
    }
}

// ---- main thread ----

int Mixer::AllocateSource() {
    if (freeSlots_.empty()) {
        Log::Warning("Audio: all {} sources are in use; a new source stays silent", kMaxSources);
        return -1;
    }
    // The slot is handed out at once, even if its Release is still queued: the queue keeps order,
    // so the new owner's commands are applied after it.
    int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
}

// Call once per allocation. The slot goes straight back on the free list, and a second call would
// let two sources share it.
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
    // Group numbers are not given back; they run from 1 to 15 over the mixer's life.
    return nextGroup_++;
}

uint64_t Mixer::Send(Command c, const std::shared_ptr<const ClipData>& clip) {
    // The clip is stamped and put on the retained list before the command is published, so the
    // audio side cannot see a pointer that nothing keeps alive.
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
    // Unsigned subtraction gives the fill level even after the counters wrap: tail 5 and head
    // 4294967290 make 11. Indexing survives the wrap too, because kQueueSize is a power of two.
    // The acquire pairs with Pop's release, so a slot is reused only after it was copied out.
    if (tail - head_.load(std::memory_order_acquire) >= static_cast<uint32_t>(kQueueSize)) {
        if (drainFull) drainFull(drainUser);
        // Checked again because the hook may be unset or may have made no room.
        if (tail - head_.load(std::memory_order_acquire) >= static_cast<uint32_t>(kQueueSize)) {
            Log::Warning("Audio: the command queue is full; a command was dropped");
            return c.seq;
        }
    }
    queue_[tail % kQueueSize] = c;
    // The release store publishes the command written just above; storing the tail earlier would
    // let the consumer read a half-written slot.
    tail_.store(tail + 1, std::memory_order_release);
    return c.seq;
}

void Mixer::CollectClips() {
    // Read before the voice counts. A command at or below this number has already added its voice
    // reference, so a clip cannot look unused in the gap between leaving the queue and being held.
    const uint64_t done = processedSeq();
    auto unused = [done](const std::shared_ptr<const ClipData>& c) {
        // Three holders are ruled out: other shared_ptr owners, voices on the audio side, and
        // commands still queued. Clearing the flag lets a later Send put the clip back on the
        // list.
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
    // Copied before the head moves, since the producer may overwrite the slot as soon as it sees
    // the new head.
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
    // Published once, after the whole batch. Sequence numbers start at 1, so 0 means that nothing
    // was popped.
    if (last) processedSeq_.store(last, std::memory_order_release);
}

void Mixer::Hold(Voice& v, const ClipData* clip) {
    // Setting the same clip again keeps the reference and any open decoder.
    if (v.clip == clip) return;
    // The decoder reads the old clip's encoded bytes, so it is closed before the count drops; at
    // zero the main thread may free them.
    ReleaseStream(v.stream);
    if (v.clip) v.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
    v.clip = clip;
    if (clip) clip->voiceRefs.fetch_add(1, std::memory_order_acq_rel);
}

void Mixer::Apply(const Command& c) {
    // A group command concerns no slot, so it returns before the slot's status and acknowledgement
    // are written.
    if (c.op == Op::GroupVolume) {
        if (c.group > 0 && c.group < kMaxGroups) groupVolume_[c.group] = std::max(0.0f, c.f);
        return;
    }
    if (c.slot < 0 || c.slot >= kMaxSources) return;
    Voice& v = voices_[c.slot];
    auto stopOneShots = [&] {
        for (OneShot& s : oneShots_)
            if (s.owner == c.slot && s.clip) {
                ReleaseStream(s.stream);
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
            // Stopped comes first, so a play that cannot start, for want of a clip or with a
            // position past the end, leaves the voice silent. The old end frame is dropped as
            // well.
            v.state = Voice::State::Stopped;
            v.end = kNever;
            if (!v.clip || v.clip->frames <= 0) break;
            v.pos = std::max<int64_t>(0, c.b);
            v.frac = 0.0;
            if (v.pos >= v.clip->frames) {
                if (!v.loop) break;
                v.pos %= v.clip->frames;
            }
            // A start of -1 or one already past becomes the first frame of the coming block. A
            // voice that was already playing is restarted.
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
            // The clip stays held for the next Play, but the decoder goes back to the small shared
            // pool.
            ReleaseStream(v.stream);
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
            // An unknown group falls back to 0, which keeps the index into groupVolume_ within
            // range when mixing.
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
                // The slot is reset to defaults below, which would lose the decoder index and the
                // clip pointer, so both are given up first. The clip cannot be null here because
                // no free entry was found.
                ReleaseStream(slot->stream);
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
            // One-shots look up their owner's volume and pitch by slot, so they must end before
            // the slot gets a new owner. Hold likewise has to run before the voice is overwritten,
            // or its clip count and decoder would be lost.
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
    // Stored last with release: a reader that sees this number also sees a playing flag and
    // position at least as new.
    st.ack.store(c.seq, std::memory_order_release);
}

void Mixer::Render(float* out, int frames) {
    while (frames > 0) {
        // Commands are applied between blocks, so a large request still reacts in steps: 2500
        // frames are mixed as 1024, 1024 and 452.
        int n = std::min(frames, kBlockFrames);
        ProcessCommands();
        RenderBlock(out, n);
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::RenderBlock(float* out, int frames) {
    // The mixing functions add to the buffer, so it has to start at zero.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (int i = 0; i < kMaxSources; ++i) {
        Voice& v = voices_[i];
        if (v.state == Voice::State::Stopped) continue;
        MixVoice(v, out, frames);
        status_[i].playing.store(v.state != Voice::State::Stopped, std::memory_order_relaxed);
        // Playback changes position and state without any command, so both are published after
        // each block; the acknowledgement stays as it is.
        status_[i].position.store(v.pos, std::memory_order_relaxed);
    }
    for (OneShot& s : oneShots_)
        if (s.clip && !MixOneShot(s, out, frames)) {
            ReleaseStream(s.stream);
            s.clip->voiceRefs.fetch_sub(1, std::memory_order_acq_rel);
            s.clip = nullptr;
            s.owner = -1;
        }
    // Advanced only after everything is mixed, so each voice compares its start and end with the
    // same first frame of the block.
    clock_ += frames;
    mixedFrames_.store(clock_, std::memory_order_release);
}

namespace {

// Interleaved frames [0, frames) of a clip, or a decoded run of one.
struct ClipView {
    const float* samples;
    int64_t frames;
    int channels;
};

// Mixes frames [begin, end) of the block from a clip, ramping the gain from g0 to g1.
// Returns false when a non-looping clip ran out.
bool MixClip(const ClipView& clip, int64_t& pos, double& frac, double step, bool loop, float g0, float g1,
             float* out, int begin, int end) {
    const float* s = clip.samples;
    const int64_t n = clip.frames;
    const bool stereo = clip.channels == 2;
    const int count = end - begin;
    // The step is added before each sample is scaled, so the last sample gets g1. From 0 to 1 over
    // 4 frames the gains are 0.25, 0.5, 0.75 and 1, and the next block carries on from there.
    const float dg = count > 0 ? (g1 - g0) / static_cast<float>(count) : 0.0f;
    float g = g0;
    if (step == 1.0 && frac == 0.0) {
        // The common case: same rate, no pitch. Copies runs up to the clip's end.
        int i = begin;
        while (i < end) {
            // A run stops at the block's end or the clip's end, whichever is nearer. Looping 1000
            // frames from 900 into 256 gives a run of 100, a wrap to 0 and a run of 156.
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
                // Also returned when the clip ends exactly with the block, so the voice stops now
                // and not one block late.
                if (!loop) return false;
                pos = 0;
            }
        }
        return true;
    }
    for (int i = begin; i < end; ++i) {
        // The neighbour for interpolation is frame 0 when looping, which joins the loop smoothly;
        // otherwise the last frame is held.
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
        // The whole part moves the position and the fraction stays. At a step of 0.91875 the first
        // output frame leaves pos where it is with frac 0.91875; the second reaches 1.8375, so pos
        // moves by 1 and frac becomes 0.8375.
        frac += step;
        int64_t adv = static_cast<int64_t>(frac);
        frac -= static_cast<double>(adv);
        pos += adv;
        if (pos >= n) {
            if (!loop) return false;
            // A large step can pass the end by more than one frame, hence the remainder and not a
            // reset to 0.
            pos %= n;
        }
    }
    return true;
}

}  // namespace

int Mixer::AcquireStream(const ClipData& clip) {
    for (int i = 0; i < kMaxStreams; ++i) {
        Stream& st = streams_[i];
        if (st.clip) continue;
        // Handing the decoder a fixed buffer keeps stb_vorbis from allocating on the audio side.
        stb_vorbis_alloc memory{st.memory.get(), kStreamDecoderBytes};
        int error = 0;
        st.decoder = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(clip.encoded.data()),
                                            static_cast<int>(clip.encoded.size()), &error, &memory);
        if (!st.decoder) return -1;
        // Marks the entry as taken, and only after the decoder opened, so a failed open leaves it
        // free. The empty window at frame 0 matches where a new decoder stands, so a play from the
        // start needs no seek.
        st.clip = &clip;
        st.first = 0;
        st.count = 0;
        return i;
    }
    return -1;
}

void Mixer::ReleaseStream(int& stream) {
    // A negative index means no stream, and the caller's index is set to -1 at the end, so
    // releasing twice does nothing.
    if (stream < 0) return;
    Stream& st = streams_[stream];
    if (st.decoder) stb_vorbis_close(st.decoder);
    st.decoder = nullptr;
    st.clip = nullptr;
    stream = -1;
}

const float* Mixer::StreamFrames(Stream& st, int64_t from, int64_t count) {
    const int ch = st.clip->channels;
    // The decoder stands at first + count, just past the window. A request starting there simply
    // decodes on; one inside the window reuses what is there.
    if (from < st.first || from > st.first + st.count) {
        // Not where the decoder stands: seek (the decoder lands on the exact frame).
        if (!stb_vorbis_seek(st.decoder, static_cast<unsigned int>(from))) return nullptr;
        st.first = from;
        st.count = 0;
    }
    if (from + count > st.first + st.count) {
        // Keep what is still ahead, then decode on as far as the window goes.
        const int64_t keep = st.first + st.count - from;
        float* w = st.window.get();
        // The regions may overlap, so memmove is needed. With frames 0 to 1999 in the window and
        // 1000 wanted from 1500, the last 500 move to the front and decoding continues behind
        // them.
        std::memmove(w, w + (from - st.first) * ch, sizeof(float) * static_cast<size_t>(keep * ch));
        st.first = from;
        st.count = keep;
        while (st.count < count) {
            // The room is passed in floats, while the call returns frames per channel. The
            // requested count must fit the window, or the room runs out and the request fails.
            const int room = static_cast<int>((kStreamWindowFrames - st.count) * ch);
            const int got = stb_vorbis_get_samples_float_interleaved(st.decoder, ch, w + st.count * ch, room);
            if (got <= 0) return nullptr;  // the file ends before its stated length
            st.count += got;
        }
    }
    // Points into the window, so it holds only until the next call for this stream; MixFrom copies
    // the frames out.
    return st.window.get() + (from - st.first) * ch;
}

bool Mixer::MixFrom(const ClipData& clip, int& stream, int64_t& pos, double& frac, double step, bool loop,
                    float g0, float g1, float* out, int begin, int end) {
    if (!clip.streamed())
        return MixClip({clip.samples.data(), clip.frames, clip.channels}, pos, frac, step, loop, g0, g1, out,
                       begin, end);
    // The decoder is taken when the clip is first mixed, not when the play is queued. While none
    // can be had, pos stays put, so the sound begins where it should once one is available.
    if (stream < 0) stream = AcquireStream(clip);
    if (stream < 0) {
        streamFailures_.fetch_add(1, std::memory_order_relaxed);
        return true;  // silent for this block; tried again with the next
    }
    Stream& st = streams_[stream];
    const int64_t n = clip.frames;
    const int ch = clip.channels;
    // Pieces of the block whose clip frames (with the one after, for interpolation) fit the
    // scratch run; a normal pitch takes the whole block in one.
    const int64_t room = kStreamWindowFrames - 2;
    // At a step of 32, 16381 / 32 gives pieces of 511, so a block of 1024 is mixed as 511, 511 and
    // 2. The 1e-9 avoids dividing by zero at pitch 0, and the minimum of 1 keeps the loop moving.
    const int span =
        std::max(1, static_cast<int>(std::min<double>(end - begin, (room - 1) / std::max(step, 1e-9))));
    const int total = end - begin;
    for (int b = begin; b < end; b += span) {
        const int e = std::min(end, b + span);
        // Cuts the block's single gain ramp at the piece borders, so that neighbouring pieces meet
        // at the same gain.
        auto gainAt = [&](int i) {
            if (i == begin) return g0;
            if (i == end) return g1;
            return g0 + (g1 - g0) * static_cast<float>(i - begin) / static_cast<float>(total);
        };
        const float ga = gainAt(b), gb = gainAt(e);
        // The clip frames this piece reads, from pos on (wrapping when looping).
        const int64_t need = std::min<int64_t>(room, static_cast<int64_t>(frac + (e - b) * step) + 2);
        // The two extra frames in `need` cover the current frame and its neighbour. With frac 0.5
        // and 1024 frames at step 1.5 that is 1536 + 2 = 1538, while mixing ends at 1536, so the
        // run does not end before the clip does.
        int64_t have = 0, p = pos;
        float* scratch = scratch_.get();
        // Lays a loop out flat: from 990 of 1000 frames, a need of 20 copies 10 frames up to the
        // end and 10 from the start. A very short clip goes round several times.
        while (have < need) {
            if (p >= n) {
                if (!loop) break;
                p = 0;
            }
            const int64_t k = std::min(need - have, n - p);
            const float* src = StreamFrames(st, p, k);
            if (!src) {
                streamFailures_.fetch_add(1, std::memory_order_relaxed);
                // Undecodable data ends the sound, even a looping one, as if the clip had
                // finished.
                pos = n;
                return false;
            }
            std::memcpy(scratch + have * ch, src, sizeof(float) * static_cast<size_t>(k * ch));
            have += k;
            p += k;
        }
        // The position within the scratch run starts at 0 and is added to pos afterwards. Looping
        // is off for this call because the run is already unrolled, so false here means that a
        // non-looping clip ended.
        int64_t local = 0;
        const bool alive = MixClip({scratch, have, ch}, local, frac, step, false, ga, gb, out, b, e);
        pos = loop ? (pos + local) % n : pos + local;
        if (!alive) return false;
    }
    return true;
}

bool Mixer::MixVoice(Voice& v, float* out, int frames) {
    if (!v.clip || v.clip->frames <= 0) {
        v.state = Voice::State::Stopped;
        return false;
    }
    int begin = 0;
    if (v.state == Voice::State::Scheduled) {
        // Still ahead of this block, so the voice keeps waiting and counts as playing.
        if (v.start >= clock_ + frames) return true;
        // With the clock at 4096, a start at 4500 begins 404 frames into the block; a start
        // already reached gives 0.
        begin = static_cast<int>(std::max<int64_t>(0, v.start - clock_));
        v.state = Voice::State::Playing;
        startedPlays_.fetch_add(1, std::memory_order_relaxed);
    }
    int end = frames;
    if (v.end != kNever) {
        // The end frame itself is not mixed: with the clock at 4096, an end at 4800 gives 704, and
        // frame 703 is the last one heard. An end at or before the start plays nothing.
        int64_t e = v.end - clock_;
        if (e <= begin) {
            v.state = Voice::State::Stopped;
            ReleaseStream(v.stream);
            return false;
        }
        if (e < frames) end = static_cast<int>(e);
    }
    const float target = v.mute ? 0.0f : v.volume * groupVolume_[v.group];
    // Changes in volume, mute or group level glide over one block to avoid clicks. A fresh play
    // has no earlier gain and starts at the target, which keeps its attack intact.
    const float g0 = v.fresh ? target : v.gain;
    v.fresh = false;
    v.gain = target;
    // Clip frames per output frame: a 44100 Hz clip on a 48000 Hz mixer at pitch 1 gives 0.91875.
    // Pitch 0 gives 0, so the position stands still while the voice remains active.
    const double step = static_cast<double>(v.pitch) * v.clip->frequency / sampleRate_;
    bool alive = MixFrom(*v.clip, v.stream, v.pos, v.frac, step, v.loop, g0, target, out, begin, end);
    if (!alive) {
        // The last step may overshoot the clip, so the published position is set to its exact
        // length.
        v.pos = v.clip->frames;
        v.state = Voice::State::Stopped;
        ReleaseStream(v.stream);
        return false;
    }
    // The scheduled end fell inside this block, so the voice stops here although the clip has more
    // to play.
    if (end < frames) {
        v.state = Voice::State::Stopped;
        ReleaseStream(v.stream);
        return false;
    }
    return true;
}

bool Mixer::MixOneShot(OneShot& s, float* out, int frames) {
    if (s.fresh) startedOneShots_.fetch_add(1, std::memory_order_relaxed);
    // The owner's volume, mute, group and pitch are read anew for each block, so later changes
    // reach one-shots already sounding, even while the owner's own voice is stopped. Its loop flag
    // is not used: a one-shot plays through once.
    const Voice* owner = s.owner >= 0 ? &voices_[s.owner] : nullptr;
    const float level = owner ? (owner->mute ? 0.0f : owner->volume * groupVolume_[owner->group]) : 1.0f;
    const float target = level * s.scale;
    const float g0 = s.fresh ? target : s.gain;
    s.fresh = false;
    s.gain = target;
    const float pitch = owner ? owner->pitch : 1.0f;
    const double step = static_cast<double>(pitch) * s.clip->frequency / sampleRate_;
    return MixFrom(*s.clip, s.stream, s.pos, s.frac, step, false, g0, target, out, 0, frames);
}

}  // namespace engine
