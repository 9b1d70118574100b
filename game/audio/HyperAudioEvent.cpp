#include "game/audio/HyperAudioEvent.h"

#include "engine/math/Random.h"
#include "game/audio/AudioManager.h"

namespace furrow {
namespace {

// Volumes draw from a stream of their own: how many sounds play must not change what the
// game's seeded generator hands to gameplay (a seeded run plays the same with more sounds).
RandomGenerator& VolumeRandom() {
    static RandomGenerator generator(0x5EED50D5u);
    return generator;
}

}  // namespace

void HyperAudioEvent::PlayClip() {
    ++playCount;
    AudioClip* clip = GetClip();
    float volume = VolumeRandom().Range(volumeRange.x, volumeRange.y);
    cachedSource = AudioManager::PlayClip(clip, clipType, volume, loop());
}

}  // namespace furrow
