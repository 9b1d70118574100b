#pragma once

namespace furrow {

// Registers the UI component types, once per process.
void RegisterUiTypes();

}  // namespace furrow
