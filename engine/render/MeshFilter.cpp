#include "engine/render/MeshFilter.h"

namespace furrow {

std::shared_ptr<const Mesh> MeshFilter::SharedMesh() const {
    if (Model* m = model.Get()) return m->GetMesh();
    if (custom_) return custom_;
    if (shape.type == PrimitiveType::None) return nullptr;
    // The shape is a public content value: notice edits made at run time.
    if (!fromShape_ || !(builtShape_ == shape)) {
        fromShape_ = Mesh::Primitive(shape);
        builtShape_ = shape;
    }
    return fromShape_;
}

}  // namespace furrow
