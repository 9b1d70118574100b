#pragma once

namespace furrow {

// The pickups and their collector; also installs the farms' pickup dropper.
void RegisterPickupTypes();

}  // namespace furrow
