#pragma once

namespace furrow {

// Registers the rendering component types, once per process.
void RegisterRenderTypes();

}  // namespace furrow
