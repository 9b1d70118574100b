#pragma once

namespace furrow {

// Registers every engine component and asset type with the type registry, once per process;
// later calls do nothing.
void RegisterEngineTypes();

}  // namespace furrow
