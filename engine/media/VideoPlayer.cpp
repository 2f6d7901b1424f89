/*
 * Plays a clip onto a texture, choosing the picture by elapsed time. Prepare posts the slow open
 * to the worker, which leaves the decoder or an error in a shared State; UpdateAll, called once a
 * frame, lets TakeOpenedClip collect it and then advances the playing ones. Calling Play before
 * the open has finished is fine, as the clock starts after the clip is taken. Stop drops the
 * State, so the next Prepare opens the file afresh.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/MediaWorker.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

std::vector<VideoPlayer*>& Live() {
    // Never destroyed: players held by objects that outlive this file's statics at exit still
    // take themselves off the list.
    static auto* live = new std::vector<VideoPlayer*>();
    return *live;
}

}  // namespace

// The decoder and the open that made it; shared with the worker while it opens.
struct VideoPlayer::State {
    // Guards done, opened and error, which the worker writes and the main thread reads.
    std::mutex mutex;
    bool done = false;
    std::unique_ptr<VideoDecoder> opened;
    std::string error;
    std::unique_ptr<VideoDecoder> decoder;  // main thread only, once taken
    VideoDecoder::Frame frame;
};

ENGINE_REGISTER_ENUM(VideoAudioOutputMode, {{"None", 0}});

ENGINE_REGISTER(VideoPlayer, Behaviour) {
    type.Field("clip", &VideoPlayer::clip);
    type.Field("playOnAwake", &VideoPlayer::playOnAwake);
    type.Field("waitForFirstFrame", &VideoPlayer::waitForFirstFrame);
    type.Field("isLooping", &VideoPlayer::isLooping);
    type.Field("audioOutputMode", &VideoPlayer::audioOutputMode);
    type.Method("Prepare", &VideoPlayer::Prepare);
    type.Method("Play", &VideoPlayer::Play);
    type.Method("Pause", &VideoPlayer::Pause);
    type.Method("Stop", &VideoPlayer::Stop);
}

// A small opaque black texture, so there is something to draw before the first picture arrives.
VideoPlayer::VideoPlayer() : texture_(std::make_shared<Texture2D>(4, 4)) {
    texture_->Fill({0, 0, 0, 255});
    texture_->Apply(false);
    Live().push_back(this);
}

VideoPlayer::~VideoPlayer() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void VideoPlayer::OnEnable() {
    // started_ survives Stop, so enabling a stopped player again does not restart it.
    if (playOnAwake && !started_) Play();
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Prepare() {
    if (preparing_ || prepared_) return;
    if (!clip || !clip->valid()) {
        if (!reported_) Log::Warning("VideoPlayer on '{}': no clip to play", gameObject().name());
        reported_ = true;
        return;
    }
    preparing_ = true;
    auto state = std::make_shared<State>();
    state_ = state;
    VideoDecoder::Request request;
    request.path = clip->fullPath;
    // Captures the State and not the player, which may be stopped or destroyed while the file
    // opens; the result then goes away with the job's reference.
    MediaWorker::Post([state, request] {
        std::string error;
        // Opened before the lock is taken, so the main thread's check of done does not wait for
        // the file.
        auto decoder = VideoDecoder::Open(request, error);
        std::lock_guard lock(state->mutex);
        state->opened = std::move(decoder);
        state->error = std::move(error);
        state->done = true;
    });
}

void VideoPlayer::Play() {
    started_ = true;
    playing_ = true;
    Prepare();
}

void VideoPlayer::Pause() {
    // The clock and decoder stay, so Play continues from the same picture.
    playing_ = false;
}

void VideoPlayer::Stop() {
    playing_ = false;
    preparing_ = prepared_ = false;
    state_.reset();
    clock_ = 0.0;
    shown_ = -1;
}

void VideoPlayer::UpdateAll() {
    // A copy, because prepareCompleted handlers run inside the loop and a player created there
    // would grow the list.
    const std::vector<VideoPlayer*> live = Live();
    for (VideoPlayer* p : live)
        if (p->alive()) p->UpdateFrame();
}

void VideoPlayer::TakeOpenedClip() {
    std::lock_guard lock(state_->mutex);
    if (!state_->done) return;
    preparing_ = false;
    if (!state_->opened) {
        Log::Error("{}: {}; the video shows nothing", clip ? clip->path : std::string("video"),
                   state_->error);
        state_.reset();
        return;
    }
    state_->decoder = std::move(state_->opened);
    // The first frame goes on the texture at once, so a prepared player shows something.
    if (state_->decoder->NextFrame(&state_->frame, isLooping)) {
        shown_ = 0;
        Show();
    }
    prepared_ = true;
    prepareCompleted.Invoke();
}

void VideoPlayer::Show() {
    const VideoDecoder::Frame& f = state_->frame;
    // Resized in place, so whoever holds the texture keeps seeing this player.
    if (f.width != texture_->width() || f.height != texture_->height())
        texture_->Reinitialize(f.width, f.height);
    texture_->SetPixelBlock(0, 0, f.width, f.height, f.rgba.data());
    texture_->Apply(false);
}

void VideoPlayer::UpdateFrame() {
    if (!state_) return;
    if (preparing_) {
        TakeOpenedClip();
        return;  // the first frame counts from the next one
    }
    if (!playing_ || !state_ || !state_->decoder) return;
    clock_ += Time::unscaledDeltaTime();
    const double rate = state_->decoder->frameRate();
    // The frame due now, counted from the start of play and not from the start of the file, so it
    // keeps growing over loops. At 25 frames a second, 0.1 s gives 2. The small addition keeps a
    // sum such as 2.9999999 from falling back to 2.
    const int64_t target = static_cast<int64_t>(std::floor(clock_ * rate + 1e-4));
    if (target <= shown_) return;
    // With frame 10 shown and 14 due, 11 to 13 are decoded unseen and 14 is shown. The skip is
    // capped at about one second of frames, so a long stall does not cause another one.
    int64_t skip = std::min<int64_t>(target - shown_ - 1, static_cast<int64_t>(rate));
    for (int64_t i = 0; i < skip; ++i) state_->decoder->NextFrame(nullptr, isLooping);
    if (state_->decoder->NextFrame(&state_->frame, isLooping)) {
        // Set to the due frame even after a capped skip, so the frames left out are not caught up
        // later.
        shown_ = target;
        Show();
    } else {
        playing_ = false;  // the end of a clip that does not loop: the last frame stays
    }
}

}  // namespace engine
