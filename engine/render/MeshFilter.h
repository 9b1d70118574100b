#pragma once
// The mesh a MeshRenderer on the same object draws: a compound model when `model` is set,
// else a mesh set by code, else the primitive `shape` (shared with every equal shape).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveShape.h"
#include "engine/scene/Component.h"

namespace furrow {

class MeshFilter : public Component {
public:
    // Content values.
    PrimitiveShape shape;
    Ref<Model> model;

    std::shared_ptr<const Mesh> SharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { custom_ = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> custom_;
    mutable std::shared_ptr<const Mesh> fromShape_;
    mutable PrimitiveShape builtShape_;
};

}  // namespace furrow
