#pragma once
// Reusable audio sources on one object. A play takes a free source (adding one when none is
// free), so the pool grows to the most sounds that were ever playing at once and never shrinks.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace furrow {

class AudioSourcePool : public Component {
public:
    // The per-frame line with the free-source count is for chasing pool growth; it stays out
    // of normal runs' logs (FURROW_DEBUG_AUDIO=1 turns it on).
    static bool logFreeSources;

    void Initiate();
    AudioSource* Play(AudioClip* clip, float Volume, bool loop);
    // Makes free sources until the pool holds `count`.
    void AddSources(int count);
    void StopSource(AudioSource* source);

    void Update() override;

    std::vector<Ref<AudioSource>> AllSource;
    // Oldest first. A list that keeps its capacity: a queue that takes from the front and adds
    // at the back would allocate as it moves along, a few plays apart.
    std::vector<Ref<AudioSource>> EmptySources;

private:
    bool IsQueued(const AudioSource* source) const;
};

}  // namespace furrow
