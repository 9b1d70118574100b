#pragma once
// A flying UI element showing a resource kind's icon.
#include "engine/ui/Image.h"
#include "game/resources/FlyingObjectUI.h"
#include "game/resources/ResourceInfo.h"

namespace furrow {

class FlyingResource : public FlyingObjectUI {
public:
    static FlyingResource* Create(FlyingResource* prefab, const ResourceInfo* info,
                                  const Vector3& worldStart, const Vector2& targetViewport,
                                  std::function<void()> onTargetReached);

    Ref<Image> icon;
};

}  // namespace furrow
