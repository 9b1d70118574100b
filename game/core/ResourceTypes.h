#pragma once

namespace furrow {

// Game values, scriptable values and game events.
void RegisterResourceTypes();

}  // namespace furrow
