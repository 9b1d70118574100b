#pragma once
// Development aid: shows a farm fully grown a frame after it starts. The patches' whole
// health is left as it was.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {

class Farm;

class FarmForcer : public Component {
public:
    Ref<Farm> farm;

    void Awake() override;
    void Start() override;

private:
    Routine Force();
};

}  // namespace furrow
