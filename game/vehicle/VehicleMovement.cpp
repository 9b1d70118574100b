/*
 * Turns drag events into a movement direction and a share of the speed, and each frame passes the
 * resulting rolling speed to the wheels and carts. GetOn adds the drag handlers and GetOff removes
 * them, with _inputConnected keeping the two paired so that no handler is added twice.
 */
#include "game/vehicle/VehicleMovement.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/DragInput.h"
#include "game/vehicle/ICartWheels.h"
#include "game/vehicle/PlayerProvider.h"
#include "game/vehicle/TireManager.h"

namespace furrow {

void VehicleMovement::Start() {
    tireManagers.clear();
    for (TireManager* tire : gameObject()->GetComponentsInChildren<TireManager>())
        tireManagers.emplace_back(tire);
    if (PlayerProvider* provider = playerProvider.Get()) provider->SetPlayerMovement(this);
    cartManager = GetComponent<ICartWheels>();
}

void VehicleMovement::LateUpdate() {
    // A base speed of 6 at a share of 0.5 rolls the wheels at 3. Standing still gives 0, but Roll
    // is still called, so the spin stops and the steering keeps easing.
    const float ratio = IsMoving() ? linearSpeed * LinearSpeedRatio() : 0.0f;
    const Vector3 forward = transform()->Forward();
    const Vector3 up = transform()->Up();
    for (const Ref<TireManager>& tire : tireManagers)
        if (TireManager* t = tire.Get()) t->Roll(ratio, forward, MovementDirection, up);
    if (ICartWheels* carts = cartManager.Get())
        carts->RollCartsTires(ratio, forward, MovementDirection, up);
}

void VehicleMovement::OnDestroy() {
    GetOff();
}

void VehicleMovement::GetOn() {
    if (_inputConnected) return;
    // The input is fetched once and then kept. If it can't be had, the method returns before
    // marking itself connected, so a later GetOn can try again.
    if (!dragInput) {
        DragInputProvider* provider = inputProvider.Get();
        if (!provider) return;
        dragInput = provider->GetDragInput();
    }
    DragInput* input = dragInput.Get();
    if (!input) return;
    _inputConnected = true;
    input->DragStarted.Add(this, &VehicleMovement::OnDragStarted);
    input->DragFinished.Add(this, &VehicleMovement::OnDragFinished);
    input->Dragging.Add(this, &VehicleMovement::OnDragging);
    // Cleared before Reanchor, so a direction reported during that call would not be wiped.
    MovementDirection = Vector3(0.0f);
    input->Reanchor();
}

void VehicleMovement::GetOff() {
    if (!_inputConnected) return;
    _inputConnected = false;
    if (DragInput* input = dragInput.Get()) {
        input->DragStarted.Remove(this, &VehicleMovement::OnDragStarted);
        input->DragFinished.Remove(this, &VehicleMovement::OnDragFinished);
        input->Dragging.Remove(this, &VehicleMovement::OnDragging);
    }
}

void VehicleMovement::OnDragging() {
    DragInput* input = dragInput.Get();
    if (!input) return;
    MovementDirection = input->Direction();
    SetLinearSpeedRatio(input->Ratio());
}

// Only the direction is cleared; the speed share keeps its value until the next drag sets it.
void VehicleMovement::OnDragFinished() {
    MovementDirection = Vector3(0.0f);
}

}  // namespace furrow
