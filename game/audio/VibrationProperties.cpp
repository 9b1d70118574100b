/*
 * Hands the asset's duration unchanged to the manager's one-shot call without an amplitude.
 */
#include "game/audio/VibrationProperties.h"

#include "game/audio/VibrationManager.h"

namespace furrow::MonetizationTools {

void VibrationProperties::Vibrate() {
    VibrationManager::CreateOneShot(duration);
}

}  // namespace furrow::MonetizationTools
