#pragma once
// The game's splash object: pooled, it lists the splashes running on it and stops them all
// when it goes back to its pool (deactivated) or is destroyed.
#include <vector>

#include "game/core/PooledMonobehaviour.h"
#include "game/splash/ISplashObject.h"
#include "game/splash/Splasher.h"

namespace furrow {

class SplashObject : public PooledMonobehaviour, public Tamarind::Splash::ISplashObject {
public:
    Tamarind::Splash::Splasher* GetSplasher() const override { return splasher.Get(); }
    void SetSplasher(Tamarind::Splash::Splasher* value) override { splasher.Reset(value); }
    const std::vector<int>& SplashIndexes() const override { return splsahIndexes; }
    void SetSplashIndexes(std::vector<int> indexes) override { splsahIndexes = std::move(indexes); }
    void AddSplash(int index) override;
    void RemoveSplash(int index) override;
    void StopSplash(int index) override;
    void StopAllSplashes() override;

    void OnEnable() override;
    // Back to the pool first, then the splashes stop.
    void OnDisable() override;
    void OnDestroy() override;

protected:
    std::vector<int> splsahIndexes;
    Ref<Tamarind::Splash::Splasher> splasher;
};

}  // namespace furrow
