/*
 * Routes static sound calls to the one live manager, which keeps a source pool per clip type.
 * Awake claims the instance and applies the stored sound setting, Start fills the effects pool
 * ahead of use, and OnDestroy gives up the claim. Positional plays first have to pass Hears.
 */
#include "game/audio/AudioManager.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/BoolPrefs.h"

namespace furrow {

void AudioManager::ApplySoundSetting(bool soundOn) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetMuted(!soundOn);
}

bool AudioManager::StoredSoundOn() {
    return GetBool(soundSettingKey, true);
}

void AudioManager::Awake() {
    // A duplicate leaves before it can touch the shared instance or the mute state.
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (auto* listener = World::Current().FindObjectOfType<AudioListener>())
        Listener = listener->transform();
    Sources.clear();
    // A scene without a settings panel still honours the player's choice.
    ApplySoundSetting(StoredSoundOn());
}

void AudioManager::Start() {
    if (sfxSources > 0) PoolFor(ClipType::sfx)->AddSources(sfxSources);
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the claim of the live manager.
    if (instance == this) instance.Reset();
}

// Returns the existing pool, or makes one on a child object named after the clip type. A pool that
// has since been destroyed is replaced the same way.
AudioSourcePool* AudioManager::PoolFor(ClipType type) {
    if (auto it = Sources.find(type); it != Sources.end() && it->second) return it->second.Get();
    GameObject* holder = GameObject::Create(std::string(ClipTypeName(type)));
    holder->transform()->SetParent(transform(), false);
    auto* pool = holder->AddComponent<AudioSourcePool>();
    pool->Initiate();
    Sources[type] = pool;
    return pool;
}

AudioSource* AudioManager::PlayClip(AudioClip* clip, ClipType clipType, float volume, bool loop) {
    AudioManager* manager = instance.Get();
    if (!manager) return nullptr;
    return manager->PoolFor(clipType)->Play(clip, volume, loop);
}

// Without a listener everything is heard. Height is ignored and ListenerArea.y limits z: with an
// area of (10, 0), an x offset of 12 is silent, while 10 is heard at any z.
bool AudioManager::Hears(const Vector3& position) const {
    const Transform* listener = Listener.Get();
    if (!listener) return true;
    Vector3 offset = position - listener->Position();
    if (ListenerArea.x > 0 && std::fabs(offset.x) > ListenerArea.x) return false;
    if (ListenerArea.y > 0 && std::fabs(offset.z) > ListenerArea.y) return false;
    return true;
}

AudioSource* AudioManager::PlayClip(AudioClip* clip, ClipType clipType, const Vector3& position,
                                    float volume, bool loop) {
    AudioManager* manager = instance.Get();
    if (!manager || !manager->Hears(position)) return nullptr;
    return PlayClip(clip, clipType, volume, loop);
}

// Pass the type the source was played with; another type would queue it as free in a pool that
// does not own it.
void AudioManager::StopSource(ClipType type, AudioSource* source) {
    AudioManager* manager = instance.Get();
    if (!manager || !source || !source->loop) return;
    auto it = manager->Sources.find(type);
    if (it == manager->Sources.end() || !it->second) return;
    it->second->StopSource(source);
}

}  // namespace furrow
