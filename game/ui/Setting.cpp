/*
 * Loads both switches from the store in Awake; a click then flips one, stores it and redraws its
 * icon. The sound switch also goes to the audio manager, at load and on each change.
 */
#include "game/ui/Setting.h"

#include "game/core/BoolPrefs.h"

namespace furrow {

void Setting::Awake() {
    isOpen = false;
    // The two flags are static, so all instances share them and each Awake reloads them.
    isVibrationOn = GetBool(vibrationKey, true);
    isSoundOn = GetBool(soundKey, true);
    ShowVibration();
    ShowSound();
    AudioManager::ApplySoundSetting(isSoundOn);
}

void Setting::ShowVibration() {
    if (Image* icon = vibrationIcon.Get()) icon->SetSprite(isVibrationOn ? vibrateOn : vibrateOff);
}

void Setting::ShowSound() {
    if (Image* icon = soundIcon.Get()) icon->SetSprite(isSoundOn ? soundOn : soundOff);
}

void Setting::OnGearClick() {
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (Animation* a = anim.Get()) a->Play(wasOpen ? "Setting_Close" : "Setting_Open");
}

void Setting::OnVibrateClick() {
    isVibrationOn = !isVibrationOn;
    SetBool(vibrationKey, isVibrationOn);
    ShowVibration();
}

void Setting::OnSoundClick() {
    isSoundOn = !isSoundOn;
    SetBool(soundKey, isSoundOn);
    ShowSound();
    AudioManager::ApplySoundSetting(isSoundOn);
}

}  // namespace furrow
