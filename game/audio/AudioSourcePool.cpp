/*
 * Reuses the audio sources on one game object. AllSource lists those made and EmptySources queues
 * those free; Play first queues the sources that have finished, then takes the front one and adds
 * a source only when none is free.
 */
#include "game/audio/AudioSourcePool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/math/Numbers.h"
#include "engine/scene/GameObject.h"

namespace furrow {
namespace {

bool DebugAudioFromEnvironment() {
    const char* value = std::getenv("FURROW_DEBUG_AUDIO");
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

// Read once at program start, so a later change to the environment has no effect.
bool AudioSourcePool::logFreeSources = DebugAudioFromEnvironment();

void AudioSourcePool::Initiate() {
    AllSource.clear();
    EmptySources.clear();
}

bool AudioSourcePool::IsQueued(const AudioSource* source) const {
    for (const auto& queued : EmptySources)
        if (queued == source) return true;
    return false;
}

AudioSource* AudioSourcePool::Play(AudioClip* clip, float Volume, bool loop) {
    for (const auto& source : AllSource) {
        AudioSource* s = source.Get();
        if (s && !s->IsPlaying() && !IsQueued(s)) EmptySources.push_back(source);
    }
    // A source destroyed behind the pool's back is free no more.
    std::erase_if(EmptySources, [](const Ref<AudioSource>& s) { return !s; });
    // AddSources takes a total, so size + 1 adds exactly one.
    if (EmptySources.empty()) AddSources(static_cast<int>(AllSource.size()) + 1);
    AudioSource* source = EmptySources.front().Get();
    EmptySources.erase(EmptySources.begin());
    source->volume = Volume;
    source->clip.Reset(clip);
    source->loop = loop;
    source->Play();
    return source;
}

// With 3 sources, a count of 5 adds 2 and a count of 2 adds none.
void AudioSourcePool::AddSources(int count) {
    const auto want = static_cast<size_t>(std::max(count, 0));
    AllSource.reserve(want);
    EmptySources.reserve(want);
    while (AllSource.size() < want) {
        auto* added = gameObject()->AddComponent<AudioSource>();
        added->playOnAwake = false;
        AllSource.emplace_back(added);
        EmptySources.emplace_back(added);
    }
}

void AudioSourcePool::StopSource(AudioSource* source) {
    if (!source) return;
    source->Stop();
    // Queued twice, a source could be handed to two plays, the second cutting off the first.
    if (!IsQueued(source)) EmptySources.emplace_back(source);
}

void AudioSourcePool::Update() {
    if (!logFreeSources) return;
    log::Info(gameObject()->Name() +
              " free sources: " + FormatInt(static_cast<int>(EmptySources.size())));
}

}  // namespace furrow
