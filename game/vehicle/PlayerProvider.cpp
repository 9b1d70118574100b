/*
 * Each registration replaces the vehicle held before, so the last one wins.
 */
#include "game/vehicle/PlayerProvider.h"

#include "game/vehicle/VehicleMovement.h"

namespace furrow {

void PlayerProvider::SetPlayerMovement(VehicleMovement* movement) {
    playerMovement_ = movement;
}

}  // namespace furrow
