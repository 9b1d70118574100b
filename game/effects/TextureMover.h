#pragma once
// Scrolls the main texture of a renderer's shared material (every renderer wearing it
// scrolls along). Several movers may share one material: the scroll is undone only when the
// last of them goes, so a mover leaving never pulls the material from under the others.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/Component.h"

namespace furrow {

class TextureMover : public Component {
public:
    // Editor values.
    Ref<RendererComponent> renderer;
    Vector2 moveAmount{0.0f};  // texture offset per second

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Movers currently holding this material.
    static int UserCount(const Material* material);

private:
    struct Use {
        Ref<Material> material;
        int users = 0;
        Vector2 originalOffset{0.0f};
    };
    static std::vector<Use>& Uses();

    Ref<Material> held_;
};

}  // namespace furrow
