/*
 * Exposes the two section ends, introEnd and loopEnd, as reflected fields.
 */
#include "presentation/MusicTrack.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(MusicTrack, engine::Asset) {
    type.Field("introEnd", &MusicTrack::introEnd);
    type.Field("loopEnd", &MusicTrack::loopEnd);
}

}  // namespace Tamsel
