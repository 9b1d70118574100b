#pragma once
// Base of everything drawn in the world: the enabled flag (the component's), world bounds,
// shared materials and appended ones, and a property block. Each kind puts its own draws into
// the camera's queue.
//
// Materials: `sharedMaterials` are the content's; writing to one changes every renderer using
// it. GetMaterial() gives this renderer its own copy of the first one (made once, owned here),
// so later writes touch this renderer only. Appended materials draw the mesh again on top
// (overlays such as a glow sweep).
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace furrow {

class RenderQueue;
struct RenderView;

class RendererComponent : public Component {
public:
    ~RendererComponent() override;

    // Content values.
    std::vector<Ref<Material>> sharedMaterials;
    std::vector<Ref<Material>> extraMaterials;
    bool castShadows = true;

    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    Material* GetMaterial();
    void AddMaterial(Material* material);
    // The last appended registration of it, if any.
    void RemoveMaterial(Material* material);
    // Shared then appended, dead ones left out.
    std::vector<Material*> Materials() const;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    // The colour this renderer draws with a material: the block's "_Color" when it has one.
    Color ColorFor(const Material* material) const;
    Vector4 TextureSTFor(const Material* material) const;

    virtual Bounds WorldBounds() const = 0;
    virtual void Collect(RenderQueue& queue, const RenderView& view) = 0;

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<RendererComponent*>& All() { return all_; }

private:
    MaterialPropertyBlock block_;
    std::vector<std::unique_ptr<Material>> ownCopies_;
    int listIndex_ = -1;
    static inline std::vector<RendererComponent*> all_;
};

}  // namespace furrow
