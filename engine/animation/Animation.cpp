/*
 * Turns the default clip or a clip name into a run of the playback and keeps the animation system
 * informed: enabling enlists the component, starting a clip reports it as playing, disabling stops
 * and delists it. Both ways to play end in Start, which holds the active check.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace furrow {

// The default clip is asked first, so it wins over a list entry of the same name.
AnimationClip* Animation::GetClip(std::string_view name) const {
    if (clip && clip->Name() == name) return clip.Get();
    for (const auto& c : clips)
        if (c && c->Name() == name) return c.Get();
    return nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationClip* c = playback_.Clip();
    return c && c->Name() == name;
}

bool Animation::Play() {
    return Start(clip.Get());
}

bool Animation::Play(std::string_view name) {
    AnimationClip* c = GetClip(name);
    if (!c) {
        log::EngineWarning("Animation on '" + gameObject()->Name() + "' has no clip '" +
                           std::string(name) + "'");
        return false;
    }
    return Start(c);
}

bool Animation::Start(AnimationClip* c) {
    if (!c || !IsActiveAndEnabled()) return false;
    playback_.Start(c, gameObject(), c->wrap == AnimationWrap::Loop);
    AnimationSystem::Playing(this);
    return true;
}

void Animation::Stop() {
    playback_.Stop();
}

void Animation::OnEnable() {
    // Enlisting comes first, because AnimationSystem::Playing ignores an animation that has never
    // enlisted.
    AnimationSystem::Enlist(this);
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    playback_.Stop();
    AnimationSystem::Delist(this);
}

void Animation::Step(float deltaTime) {
    if (playback_.Active()) playback_.Advance(deltaTime, *this);
}

}  // namespace furrow
