#pragma once
// What the data-driven splashes share: their data, and the values drawn from it when a run
// starts (easing, offsets, wobble).
#include "engine/scene/Object.h"
#include "game/splash/SplashHelper.h"

namespace furrow {

template <class Data>
class SplashDataRun {
protected:
    explicit SplashDataRun(Data* data) : splashData(data) {}
    void DrawRun() { splashHelper = splashData ? SplashHelper(*splashData) : SplashHelper(); }

    Ref<Data> splashData;
    SplashHelper splashHelper;
};

}  // namespace furrow
