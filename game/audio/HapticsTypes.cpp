/*
 * Registers the vibration component and asset by name, with the fields and the method reachable
 * through them.
 */
#include "game/audio/HapticsTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/audio/VibrationManager.h"
#include "game/audio/VibrationProperties.h"

namespace furrow {

void RegisterHapticsTypes() {
    // Set before registering, so a repeated call returns early and registers nothing twice.
    static bool done = false;
    if (done) return;
    done = true;
    using namespace MonetizationTools;
    RegisterComponent<VibrationManager>("VibrationManager")
        .Field("minInterval", &VibrationManager::minInterval);
    RegisterAsset<VibrationProperties>("VibrationProperties")
        .Field("duration", &VibrationProperties::duration)
        .Method("Vibrate", &VibrationProperties::Vibrate);
}

}  // namespace furrow
