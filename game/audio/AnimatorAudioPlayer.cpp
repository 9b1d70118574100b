/*
 * Forwards to the shared AudioPlayer; mute holds back new plays, while a stop still goes through.
 */
#include "game/audio/AnimatorAudioPlayer.h"

#include "game/audio/AudioPlayer.h"

namespace furrow {

void AnimatorAudioPlayer::PlayAudio(AudioClip* clip) {
    if (mute) return;
    AudioPlayer::Play(clip);
}

void AnimatorAudioPlayer::StopAudio() {
    AudioPlayer::Stop();
}

}  // namespace furrow
