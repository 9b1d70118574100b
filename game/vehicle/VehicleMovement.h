#pragma once
// The player's vehicle: a directional mover steered by the touch drag (direction and share of
// speed), whose wheels and towed carts roll along once per frame. Input is connected and
// disconnected explicitly (GetOn / GetOff), for instance around a camera focus.
#include <vector>

#include "game/vehicle/Movement_Directional.h"

namespace furrow {

class DragInput;
class DragInputProvider;
class ICartWheels;
class PlayerProvider;
class TireManager;

class VehicleMovement : public Movement_Directional {
public:
    // Collects the wheels, registers with playerProvider and takes the cart train.
    void Start() override;
    // Rolls the wheels and the carts' wheels.
    void LateUpdate() override;
    void OnDestroy() override;

    // Connects to the drag input. The vehicle comes back standing: a finger lifted while input
    // was off is not owed a stop, and one still held steers again from where it is now (its
    // drag restarts there), never in a direction from before.
    void GetOn();
    // Disconnects; a drag in progress leaves the vehicle going its last direction.
    void GetOff();

    bool InputConnected() const { return _inputConnected; }
    const std::vector<Ref<TireManager>>& TireManagers() const { return tireManagers; }
    DragInput* CurrentDragInput() const { return dragInput.Get(); }

    Ref<DragInputProvider> inputProvider;
    Ref<PlayerProvider> playerProvider;

private:
    void OnDragStarted() {}
    void OnDragging();
    void OnDragFinished();

    std::vector<Ref<TireManager>> tireManagers;
    Ref<DragInput> dragInput;
    Ref<ICartWheels> cartManager;
    bool _inputConnected = false;
};

}  // namespace furrow
