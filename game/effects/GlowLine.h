#pragma once
// A glow sweep over a mesh: a bright band runs diagonally across the mesh's on-screen box
// once per Glow(). The band is drawn by an extra material (a copy of the "GlowLine" asset,
// one per sweeper) appended to each renderer while this component is enabled; between sweeps
// its "_ScreenBound" is zero, which the renderer skips.
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace furrow {

class GlowLine : public Component {
public:
    static constexpr const char* kMaterialName = "GlowLine";

    // Editor values.
    bool IncludeChildren = false;
    float Duration = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Glow();
    bool IsGlowing() const { return sweep_.IsRunning(); }
    Material* Glowmat() const { return Glowmat_.get(); }
    const std::vector<Ref<MeshRenderer>>& Renderers() const { return renderers; }

    // (smallest x, largest x, smallest y, largest y) of the box's corners in the main
    // camera's viewport; zero without a camera.
    static Vector4 ScreenBound(const Bounds& bounds);

    std::vector<Ref<MeshRenderer>> renderers;

private:
    Routine Sweep();
    void ResetMaterial();

    std::unique_ptr<Material> Glowmat_;
    Coroutine sweep_;
};

}  // namespace furrow
