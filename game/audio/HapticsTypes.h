#pragma once

namespace furrow {

// The vibration manager and the one-shot vibration asset.
void RegisterHapticsTypes();

}  // namespace furrow
