#pragma once
// The kit's splash object: a component that keeps the indices of the splashes running on it
// and stops them all when it is disabled or destroyed.
#include <vector>

#include "engine/scene/Component.h"
#include "game/splash/ISplashObject.h"
#include "game/splash/Splasher.h"

namespace furrow::Tamarind::Splash {

class SplashObject : public Component, public ISplashObject {
public:
    Splasher* GetSplasher() const override { return splasher.Get(); }
    void SetSplasher(Splasher* value) override { splasher.Reset(value); }
    const std::vector<int>& SplashIndexes() const override { return splsahIndexes; }
    void SetSplashIndexes(std::vector<int> indexes) override { splsahIndexes = std::move(indexes); }
    void AddSplash(int index) override;
    void RemoveSplash(int index) override;
    void StopSplash(int index) override;
    void StopAllSplashes() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    std::vector<int> splsahIndexes;
    Ref<Splasher> splasher;
};

}  // namespace furrow::Tamarind::Splash
