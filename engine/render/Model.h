#pragma once
// A compound low-poly model written in content as primitive parts with colours, e.g.
// {"type": "Model", "name": "Tractor", "parts": [{"type": "Box", "size": [1, 0.5, 2],
//   "position": [0, 0.5, 0], "color": "#D94F3D"}, ...]}.
// The parts are merged into one mesh (part colours become vertex colours, multiplied by the
// renderer's material colour), so a model draws as one instanced batch.
#include <memory>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PrimitiveShape.h"

namespace furrow {

class Mesh;

struct ModelPart : PrimitiveShape {
    Vector3 position{0.0f};
    Quaternion rotation = QuatIdentity();
    Vector3 scale{1.0f};
    Color color = Color::White();
    static void Describe(StructFields<ModelPart>& f);
};

class Model : public Asset {
public:
    std::vector<ModelPart> parts;

    // Built on first use; call PartsChanged after editing parts at run time.
    std::shared_ptr<const Mesh> GetMesh() const;
    void PartsChanged() { mesh_.reset(); }

private:
    mutable std::shared_ptr<const Mesh> mesh_;
};

}  // namespace furrow
