#pragma once
// A sound event: a data asset that picks a clip and a random volume at every play and plays it
// through the audio manager's pool of its clip type.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Asset.h"
#include "engine/math/Math.h"
#include "game/audio/ClipType.h"

namespace furrow {

class HyperAudioEvent : public Asset {
public:
    ClipType clipType = ClipType::sfx;
    // Min and max, within 0..1.
    Vector2 volumeRange{1.0f, 1.0f};
    // The source of the last play; none when that play found no manager.
    Ref<AudioSource> cachedSource;

    virtual bool loop() const { return false; }
    // Advances or draws as the kind says; none when there is nothing to play.
    virtual AudioClip* GetClip() = 0;

    void PlayClip();

    // Sound events played since the count was last reset, muted or not, so that a run without
    // speakers can still tell that they fire.
    static inline uint64_t playCount = 0;
};

}  // namespace furrow
