#pragma once
// The scene's sound events play through here: one pool of sources per clip type, made on
// first use. One manager per scene; a second one removes its own object.
#include <map>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/ClipType.h"

namespace furrow {

class AudioManager : public Component {
public:
    // The settings panel's sound switch, stored by the boolean rule (missing reads as on).
    static constexpr std::string_view soundSettingKey = "Sound";

    static inline Ref<AudioManager> instance;

    // Half extents on the ground (x, z) around the listener within which positional plays
    // are heard; zero on an axis does not limit it.
    Vector2 ListenerArea{0.0f, 0.0f};
    // Sound-effect sources made with the level: about as many as a busy harvest plays at
    // once, so that a burst of pickups does not add sources in the middle of it.
    int sfxSources = 0;
    Ref<Transform> Listener;
    std::map<ClipType, Ref<AudioSourcePool>> Sources;

    // The source that plays, or none without a live manager.
    static AudioSource* PlayClip(AudioClip* clip, ClipType clipType, float volume, bool loop);
    // Plays only when the position lies inside the listener area; none otherwise.
    static AudioSource* PlayClip(AudioClip* clip, ClipType clipType, const Vector3& position,
                                 float volume, bool loop);
    // Stops a looping source; a one-shot is left to finish.
    static void StopSource(ClipType type, AudioSource* source);

    // Sound off mutes the whole mix, the shared player and every pool alike.
    static void ApplySoundSetting(bool soundOn);
    static bool StoredSoundOn();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioSourcePool* PoolFor(ClipType type);
    bool Hears(const Vector3& position) const;
};

}  // namespace furrow
