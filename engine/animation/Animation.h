#pragma once
// Plays named clips on its object, one at a time, on scaled time. Playback belongs to the
// active object: deactivating or disabling stops it, and re-activation does not resume it (a
// component that wants the clip again plays it in its OnEnable). Clips are named by their
// asset names; the default clip counts as one of them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace furrow {

class Animation : public Component {
public:
    Ref<AnimationClip> clip;  // the default clip
    std::vector<Ref<AnimationClip>> clips;
    bool playAutomatically = true;  // plays the default clip whenever enabled

    // Start from the beginning, also when already playing, and stop any other clip. False
    // (and nothing changes) when the component is not active and enabled or the clip is
    // unknown.
    bool Play();
    // By view: a clip named by a literal makes no string on every play.
    bool Play(std::string_view name);
    bool Play(const char* name) { return Play(std::string_view(name)); }
    bool Play(const std::string& name) { return Play(std::string_view(name)); }
    void Stop();

    bool IsPlaying() const { return playback_.Active(); }
    bool IsPlaying(std::string_view name) const;
    AnimationClip* GetClip(std::string_view name) const;
    // The playing clip and its time in seconds, or none and 0.
    AnimationClip* CurrentClip() const { return playback_.Clip(); }
    float CurrentTime() const { return static_cast<float>(playback_.Time()); }

    void OnEnable() override;
    void OnDisable() override;

    // The animation phase's step; AnimationSystem calls it.
    void Step(float deltaTime);

private:
    friend class AnimationSystem;
    bool Start(AnimationClip* c);

    ClipPlayback playback_;
    uint64_t enlistedAt_ = 0;  // when it last enlisted: the order animations step in
    bool inPlayList_ = false;
};

}  // namespace furrow
