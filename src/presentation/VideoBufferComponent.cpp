/*
 * Takes over playback from the video player. Awake remembers its play-on-awake flag and clears it,
 * then a routine hands over the clip, waits until it is prepared, plays it if the flag was set and
 * gives its texture to the target image.
 */
#include "presentation/VideoBufferComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace Tamsel {

ENGINE_REGISTER(VideoBufferComponent, engine::Behaviour) {
    type.Field("clip", &VideoBufferComponent::clip);
    type.Field("target", &VideoBufferComponent::target);
}

void VideoBufferComponent::Awake() {
    if (!player) player = GetComponent<engine::VideoPlayer>();
    engine::VideoPlayer* p = player.get();
    if (!clip || !p) return;
    playOnAwake = p->playOnAwake;
    p->playOnAwake = false;
    p->waitForFirstFrame = false;
    StartRoutine(PrepareAndPlay());
}

engine::Routine VideoBufferComponent::PrepareAndPlay() {
    if (engine::VideoPlayer* p = player.get()) {
        p->clip = clip;
        p->audioOutputMode = engine::VideoAudioOutputMode::None;
        p->Prepare();
    }
    while (player && !player->isPrepared()) co_await engine::NextFrame{};
    // Fetched again because the wait spans frames and also ends when the player has gone.
    engine::VideoPlayer* p = player.get();
    if (!p) co_return;
    if (playOnAwake) p->Play();
    if (engine::RawImage* image = target.get()) image->texture = p->texture();
}

}  // namespace Tamsel
