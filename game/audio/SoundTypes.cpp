/*
 * Ties the sound classes to string names and lists the fields and methods reachable under them.
 * One function does it all in a single pass: engine audio types, then the clip type enumeration,
 * the manager and pool, the sound events, and last the components that use them. The names are
 * literals, so renaming a C++ member leaves its registered name as it was.
 */
#include "game/audio/SoundTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/content/FieldTraits.h"
#include "game/audio/AnimatorAudioPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/AudioSourcePool.h"
#include "game/audio/AudioTest.h"
#include "game/audio/ButtonAudioSetter.h"
#include "game/audio/HyperAudioEvent_Random.h"
#include "game/audio/HyperAudioEvent_Sequenced.h"
#include "game/audio/HyperAudioEvent_Simple.h"
#include "game/audio/HyperAudioEvent_loop.h"
#include "game/audio/VehicleAudio.h"

namespace furrow {

void RegisterSoundTypes() {
    // The flag is set before the work starts, so a second or nested call returns at once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAudioTypes();
    // These strings repeat what ClipTypeName returns; a new clip type has to be added in both
    // places.
    RegisterEnum<ClipType>({{"music", ClipType::music}, {"sfx", ClipType::sfx}});

    RegisterComponent<AudioManager>("AudioManager")
        .Field("ListenerArea", &AudioManager::ListenerArea)
        .Field("sfxSources", &AudioManager::sfxSources);
    // No fields: the pool's lists are filled while it runs.
    RegisterComponent<AudioSourcePool>("AudioSourcePool");

    // The base is abstract, since GetClip is pure virtual; its entry carries what the four kinds
    // below take over through Inherit. cachedSource is left out because each play overwrites it.
    RegisterAsset<HyperAudioEvent>("HyperAudioEvent")
        .Field("clipType", &HyperAudioEvent::clipType)
        .Field("volumeRange", &HyperAudioEvent::volumeRange)
        .Method("PlayClip", &HyperAudioEvent::PlayClip);
    RegisterAsset<HyperAudioEvent_Simple>("HyperAudioEvent_Simple")
        .Inherit<HyperAudioEvent>()
        .Field("clip", &HyperAudioEvent_Simple::clip);
    RegisterAsset<HyperAudioEvent_Random>("HyperAudioEvent_Random")
        .Inherit<HyperAudioEvent>()
        .Field("clips", &HyperAudioEvent_Random::clips);
    // CurrentIndex is not registered, so a sequence begins at its initializer, 0.
    RegisterAsset<HyperAudioEvent_Sequenced>("HyperAudioEvent_Sequenced")
        .Inherit<HyperAudioEvent>()
        .Field("clips", &HyperAudioEvent_Sequenced::clips);
    RegisterAsset<HyperAudioEvent_loop>("HyperAudioEvent_loop")
        .Inherit<HyperAudioEvent>()
        .Field("clip", &HyperAudioEvent_loop::clip)
        .Method("StopAudio", &HyperAudioEvent_loop::StopAudio)
        .Method("SetVolume", &HyperAudioEvent_loop::SetVolume);

    RegisterComponent<AudioPlayer>("AudioPlayer")
        .Field("audioSource", &AudioPlayer::audioSource)
        .Method("ChangeMute", &AudioPlayer::ChangeMute);
    RegisterComponent<AnimatorAudioPlayer>("AnimatorAudioPlayer")
        .Field("mute", &AnimatorAudioPlayer::mute)
        .Method("PlayAudio", &AnimatorAudioPlayer::PlayAudio)
        .Method("StopAudio", &AnimatorAudioPlayer::StopAudio);
    RegisterComponent<ButtonAudioSetter>("ButtonAudioSetter")
        .Field("audioEvent", &ButtonAudioSetter::audioEvent);
    // Only the settings are listed; the current level and the playing flag are private running
    // state.
    RegisterComponent<VehicleAudio>("VehicleAudio")
        .Field("movement", &VehicleAudio::movement)
        .Field("engineLoop", &VehicleAudio::engineLoop)
        .Field("bumpSound", &VehicleAudio::bumpSound)
        .Field("idleVolume", &VehicleAudio::idleVolume)
        .Field("fullVolume", &VehicleAudio::fullVolume)
        .Field("smoothTime", &VehicleAudio::smoothTime);
    RegisterComponent<AudioTest>("AudioTest")
        .Field("audioevent", &AudioTest::audioevent)
        .Field("Loop", &AudioTest::Loop)
        .Field("Volume", &AudioTest::Volume);
}

}  // namespace furrow
