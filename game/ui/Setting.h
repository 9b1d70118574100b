#pragma once
// The settings panel: a gear that folds the panel open and shut, and the vibration and sound
// switches, kept in the store as 1 or 0 (missing reads as on).
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/audio/AudioManager.h"

namespace furrow {

class Setting : public Component {
public:
    // Haptics read this flag by the boolean rule (default on) and stay still while it is off.
    static constexpr std::string_view vibrationKey = "Vibrate";
    // Off mutes every sound (the audio manager applies it too, in scenes without this panel).
    static constexpr std::string_view soundKey = AudioManager::soundSettingKey;

    Ref<Image> vibrationIcon;
    Ref<Image> soundIcon;
    Sprite vibrateOff;
    Sprite vibrateOn;
    Sprite soundOff;
    Sprite soundOn;
    Ref<Animation> anim;
    bool isOpen = false;

    static inline bool isVibrationOn = true;
    static inline bool isSoundOn = true;

    void Awake() override;

    void OnGearClick();
    void OnVibrateClick();
    void OnSoundClick();

private:
    void ShowVibration();
    void ShowSound();
};

}  // namespace furrow
