#pragma once
// Plays a VideoClip into a texture (a RawImage shows it): Prepare opens the file on the
// media worker, Play starts it once prepared (preparing first when needed); frames follow
// the clip's rate on the engine's unscaled clock, looping when `isLooping`. There is no
// sound: `audioOutputMode` None is the only mode.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Registry.h"

namespace engine {

class Texture2D;
class VideoClip;

enum class VideoAudioOutputMode { None = 0 };

class VideoPlayer : public Behaviour {
public:
    std::shared_ptr<VideoClip> clip;
    bool playOnAwake = true;
    bool waitForFirstFrame = true;
    bool isLooping = true;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::None;
    // Raised once the clip is open and its first frame is on the texture.
    Event<> prepareCompleted;

    VideoPlayer();
    ~VideoPlayer() override;

    void Prepare();
    bool isPrepared() const { return prepared_; }
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Frames shown since Play, and the index of the one on the texture (-1 before).
    int64_t frame() const { return shown_; }
    // The picture; black until the first frame.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    void OnEnable() override;
    void OnDestroy() override;

    // Engine side: the media module calls it once per frame.
    static void UpdateAll();
    void UpdateFrame();

private:
    struct State;
    void TakeOpenedClip();
    void Show();

    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<State> state_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool started_ = false;
    bool reported_ = false;
    double clock_ = 0.0;
    int64_t shown_ = -1;
};

}  // namespace engine
