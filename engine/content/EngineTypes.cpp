#include "engine/content/EngineTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/scene/Transform.h"

namespace furrow {

void RegisterEngineTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // The transform is part of every object; it is registered so that references can name it.
    TypeInfo info = detail::MakeInfo<Transform>("Transform", TypeKind::Component);
    info.create = nullptr;  // every object has exactly one, made with it
    TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace furrow
