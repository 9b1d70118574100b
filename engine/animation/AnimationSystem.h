#pragma once
// The animation phase of one engine: advances every active Animation, then every active
// Animator, on scaled frame time, in the order they were enabled. Components enlist
// themselves when enabled, so they may exist before or after the system; destroy the system
// before its engine.
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Engine.h"

namespace furrow {

class Animation;
class Animator;

class AnimationSystem final : public FrameSystem {
public:
    // Adds itself to the engine; one per engine (a second throws std::logic_error).
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Animate() override;

private:
    friend class Animation;
    friend class Animator;
    static void Enlist(Animation* a);
    static void Delist(Animation* a);
    // An enlisted animation that began a clip: only these are stepped.
    static void Playing(Animation* a);
    static void Enlist(Animator* a);
    static void Delist(Animator* a);

    Engine& engine_;
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace furrow
