#pragma once
// The shared one-shot player: animations play their clips on its single source, and it
// carries the player's mute setting (which silences this source only).
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace furrow {

class AudioPlayer : public Component {
public:
    // 1 = muted, by the boolean rule.
    static constexpr std::string_view muteKey = "AudioPlayer";

    static inline Ref<AudioPlayer> Instance;

    Ref<AudioSource> audioSource;

    // Read from the store at every call.
    static bool SettingMute();
    static void SetSettingMute(bool muted);

    // Both do nothing without a live player.
    static void Play(AudioClip* clip);
    static void Stop();

    void ChangeMute();

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyMute();
};

}  // namespace furrow
