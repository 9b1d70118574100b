#include "game/audio/HyperAudioEvent.h"

#include "engine/math/Random.h"
#include "game/audio/AudioManager.h"

namespace furrow {

void HyperAudioEvent::PlayClip() {
    ++playCount;
    AudioClip* clip = GetClip();
    float volume = Random::Range(volumeRange.x, volumeRange.y);
    cachedSource = AudioManager::PlayClip(clip, clipType, volume, loop());
}

}  // namespace furrow
