#pragma once
// Reusable audio sources on one object. A play takes a free source (adding one when none is
// free), so the pool grows to the most sounds that were ever playing at once and never shrinks.
#include <deque>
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
    void StopSource(AudioSource* source);

    void Update() override;

    std::vector<Ref<AudioSource>> AllSource;
    std::deque<Ref<AudioSource>> EmptySources;

private:
    bool IsQueued(const AudioSource* source) const;
};

}  // namespace furrow
