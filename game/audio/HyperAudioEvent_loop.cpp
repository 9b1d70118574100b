#include "game/audio/HyperAudioEvent_loop.h"

#include "game/audio/AudioManager.h"

namespace furrow {

// Compares clips by pointer and gives null on a mismatch, so both callers below then do nothing; a
// play must have set the cached source first.
AudioSource* HyperAudioEvent_loop::OwnSource() const {
    AudioSource* source = cachedSource.Get();
    if (!source || source->clip != clip.Get()) return nullptr;
    return source;
}

void HyperAudioEvent_loop::StopAudio() {
    if (AudioSource* source = OwnSource()) AudioManager::StopSource(clipType, source);
}

void HyperAudioEvent_loop::SetVolume(float volume) {
    if (AudioSource* source = OwnSource()) source->volume = volume;
}

}  // namespace furrow
