/*
 * Tracks playing sounds purely as voice ids: starting one stores the id AudioSystem hands out, and
 * stopping it or VoiceEnded forgets it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace furrow {

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    // Also drops the system's record, so the replaced voice cannot report its end later.
    if (voice_) AudioSystem::StopVoice(voice_);
    voice_ = AudioSystem::StartVoice(*this, *clip, 1.0f, false);
    time_ = 0.0f;
}

void AudioSource::Stop() {
    if (voice_) AudioSystem::StopVoice(voice_);
    voice_ = 0;
    time_ = 0.0f;
    for (uint32_t id : oneShots_) AudioSystem::StopVoice(id);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* oneShot) {
    PlayOneShot(oneShot, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    oneShots_.push_back(AudioSystem::StartVoice(*this, *oneShot, volumeScale, true));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::VoiceEnded(uint32_t id) {
    if (id == voice_) {
        voice_ = 0;
        time_ = 0.0f;
    }
    // Does nothing when the id was the clip's, as each voice has its own id.
    std::erase(oneShots_, id);
}

}  // namespace furrow
