#pragma once

namespace furrow {

// Drag input, movers, the vehicle and the camera.
void RegisterVehicleTypes();

}  // namespace furrow
