#include "game/audio/HyperAudioEvent_Sequenced.h"

namespace furrow {

AudioClip* HyperAudioEvent_Sequenced::GetClip() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return nullptr;
    // An index set from outside the range starts over rather than reading past the end.
    if (CurrentIndex < 0 || CurrentIndex >= count) CurrentIndex = 0;
    AudioClip* clip = clips[static_cast<size_t>(CurrentIndex)].Get();
    CurrentIndex = (CurrentIndex + 1) % count;
    return clip;
}

}  // namespace furrow
