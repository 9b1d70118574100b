#include "engine/content/EngineTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/input/KeyCode.h"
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

    std::vector<std::pair<std::string, KeyCode>> keys;
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        keys.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(k))), static_cast<KeyCode>(k));
    RegisterEnum<KeyCode>(std::move(keys));
}

}  // namespace furrow
