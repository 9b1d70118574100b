#pragma once

namespace furrow {

// The character mover, the picker workers with their states and patrol points, and the silo,
// once per process.
void RegisterPickerTypes();

}  // namespace furrow
