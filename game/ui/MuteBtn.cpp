/*
 * Shows the sprite for the player's mute setting at start and after each click, reading the
 * setting back instead of keeping a copy.
 */
#include "game/ui/MuteBtn.h"

#include "game/audio/AudioPlayer.h"

namespace furrow {

void MuteBtn::ShowState() {
    if (Image* image = muteImage.Get())
        image->SetSprite(AudioPlayer::SettingMute() ? muteSprite : unMuteSprite);
}

void MuteBtn::Start() {
    ShowState();
}

void MuteBtn::OnClick() {
    if (AudioPlayer* player = AudioPlayer::Instance.Get()) player->ChangeMute();
    ShowState();
}

}  // namespace furrow
