/*
 * Picks a clip by random index; an empty list gives null instead.
 */
#include "game/audio/HyperAudioEvent_Random.h"

#include "engine/math/Random.h"

namespace furrow {

AudioClip* HyperAudioEvent_Random::GetClip() {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))].Get();
}

}  // namespace furrow
