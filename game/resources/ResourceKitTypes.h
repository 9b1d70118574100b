#pragma once

namespace furrow {

// Resource kinds and holders, flying objects, the carrier panel, resource unlockables, health
// bars and the level-progress widget.
void RegisterResourceKitTypes();

}  // namespace furrow
