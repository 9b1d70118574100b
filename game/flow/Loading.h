#pragma once
// The boot scene's loading screen: loads the selected level behind a bar that creeps toward
// the engine's progress, shows a full bar for a second, then lets the level replace the boot
// scene (which ends this routine with it).
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace furrow {

class Loading : public Component {
public:
    void Start() override;

    // One step of the bar rule: the next fill shown for engine progress p, or a negative
    // value when the bar should stand still this frame. Mixed precisions on purpose: the gap
    // is compared in double, the step and the threshold are floats.
    static float Creep(float p, float lastProgress);

    Ref<Image> loadingBar;

private:
    Routine LoadScene();
    void ShowFill(float fill);
};

}  // namespace furrow
