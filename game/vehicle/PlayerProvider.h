#pragma once
// Hands out the player's vehicle, which registers itself here before its first frame.
#include "engine/content/Asset.h"

namespace furrow {

class VehicleMovement;

class PlayerProvider : public Asset {
public:
    VehicleMovement* PlayerMovement() const { return playerMovement_.Get(); }
    void SetPlayerMovement(VehicleMovement* movement);

private:
    Ref<VehicleMovement> playerMovement_;
};

}  // namespace furrow
