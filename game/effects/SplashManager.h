#pragma once
// Flies pooled curve splashes between two transforms. The pool is a stack of idle copies of
// the template, made under this object as they are needed.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/effects/SplashSolo.h"

namespace furrow {

class SplashManager : public Component {
public:
    // Editor values.
    Ref<SplashSolo> splashSolo;
    Ref<Transform> dummyStart;
    Ref<Transform> dummyEnd;

    std::vector<Ref<SplashSolo>> splash_stack;

    void Start() override;
    // None without a template.
    SplashSolo* CreatSplash(Transform* start, Transform* end);
    void Return(SplashSolo* solo);

private:
    SplashSolo* Take();
};

}  // namespace furrow
