#pragma once

namespace furrow {

// Registers every engine and game type with the type registry, once per process.
void RegisterGameTypes();

}  // namespace furrow
