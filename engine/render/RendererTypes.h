#pragma once

namespace furrow {

// Registers the renderer's components (MeshFilter, MeshRenderer, Camera, Light, LineRenderer,
// SpriteRenderer, TextMesh) and assets (Material, Model) with the type registry, once per
// process; later calls do nothing.
void RegisterRendererTypes();

}  // namespace furrow
