/*
 * Merges a model's parts into one mesh on the first request, then hands out that same mesh until
 * PartsChanged drops it.
 */
#include "engine/render/Model.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace furrow {

std::shared_ptr<const Mesh> Model::GetMesh() const {
    if (mesh_) return mesh_;
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder builder(*mesh);
    for (const ModelPart& part : parts) {
        // The builder keeps its placement and colour between shapes, so both are replaced for each
        // part.
        builder.SetPlacement(TRS(part.position, part.rotation, part.scale));
        builder.SetColor(part.color);
        builder.AddShape(part);
    }
    mesh->MarkChanged();
    mesh_ = std::move(mesh);
    return mesh_;
}

}  // namespace furrow
