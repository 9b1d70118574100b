#pragma once
// One animated value of one object: a splasher starts it, steps it once per frame with the
// progress t (0 on the starting frame, 1 on the last step) and then ends it.
#include <memory>
#include <utility>

#include "engine/base/BlockPool.h"
#include "engine/scene/Delegate.h"

namespace furrow::Tamarind::Splash {

class ISplashLerper {
public:
    virtual ~ISplashLerper() = default;

    virtual int SplashIndex() const = 0;
    virtual void SetSplashIndex(int index) = 0;
    // Seconds; read afresh on every step.
    virtual float Duratrion() const = 0;
    virtual void OnSplashLoop(float t) = 0;
    virtual void OnSplashEnd() = 0;
    virtual void OnSplashStart() = 0;
    // Raised by the splasher around the lerper's own steps; callers add to them.
    virtual Delegate<float>& SplashLoopEvent() = 0;
    virtual Delegate<>& SplashStartEvent() = 0;
    virtual Delegate<>& SplashEndEvent() = 0;
};

// A lerper made in the block pool: splashes start and end every frame.
template <class T, class... Args>
std::shared_ptr<T> MakeLerper(Args&&... args) {
    return std::allocate_shared<T>(block_pool::Allocator<T>(), std::forward<Args>(args)...);
}

}  // namespace furrow::Tamarind::Splash
