#pragma once
// Base of the kit's lerpers: the index and the three callbacks, with the duration left to the
// concrete lerper.
#include "game/splash/ISplashLerper.h"

namespace furrow::Tamarind::Splash {

class SplashLerper : public ISplashLerper {
public:
    int SplashIndex() const override { return splashIndex_; }
    void SetSplashIndex(int index) override { splashIndex_ = index; }
    float Duratrion() const override { return SplashDuration(); }
    Delegate<float>& SplashLoopEvent() override { return splashLoopEvent_; }
    Delegate<>& SplashStartEvent() override { return splashStartEvent_; }
    Delegate<>& SplashEndEvent() override { return splashEndEvent_; }

    virtual float SplashDuration() const = 0;

private:
    int splashIndex_ = 0;
    Delegate<float> splashLoopEvent_;
    Delegate<> splashStartEvent_;
    Delegate<> splashEndEvent_;
};

}  // namespace furrow::Tamarind::Splash
