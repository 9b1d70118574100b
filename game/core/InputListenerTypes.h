#pragma once

namespace furrow {

// The key and animation-event listeners.
void RegisterInputListenerTypes();

}  // namespace furrow
