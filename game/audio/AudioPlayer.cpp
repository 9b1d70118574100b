/*
 * Static calls reach the current player's source through Instance. The mute setting lives in the
 * store, and ApplyMute copies it to the source.
 */
#include "game/audio/AudioPlayer.h"

#include "game/core/BoolPrefs.h"

namespace furrow {

bool AudioPlayer::SettingMute() {
    return GetBool(muteKey);
}

// Changes the store only; the source follows at the next ApplyMute, which ChangeMute calls itself.
void AudioPlayer::SetSettingMute(bool muted) {
    SetBool(muteKey, muted);
}

void AudioPlayer::Play(AudioClip* clip) {
    AudioPlayer* player = Instance.Get();
    if (!player || !player->audioSource) return;
    player->audioSource->PlayOneShot(clip);
}

void AudioPlayer::Stop() {
    AudioPlayer* player = Instance.Get();
    if (!player || !player->audioSource) return;
    player->audioSource->Stop();
}

void AudioPlayer::ApplyMute() {
    if (AudioSource* source = audioSource.Get()) source->mute = SettingMute();
}

void AudioPlayer::ChangeMute() {
    SetSettingMute(!SettingMute());
    ApplyMute();
}

void AudioPlayer::Awake() {
    ApplyMute();
    // The player that wakes last takes over from an earlier one.
    Instance = this;
}

void AudioPlayer::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

}  // namespace furrow
