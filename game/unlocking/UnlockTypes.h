#pragma once

namespace furrow {

// Unlock spots' record and report, and the farm-side unlockable handler.
void RegisterUnlockTypes();

}  // namespace furrow
