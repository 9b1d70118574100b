#pragma once
// The game's splash object: pooled, it lists the splashes running on it and stops them all
// when it goes back to its pool (deactivated) or is destroyed.
#include "game/core/PooledMonobehaviour.h"
#include "game/splash/SplashObjectBase.h"

namespace furrow {

class SplashObject : public SplashObjectBase<PooledMonobehaviour> {
public:
    // Back to the pool first, then the splashes stop.
    void OnDisable() override;
};

}  // namespace furrow
