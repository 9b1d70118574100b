#pragma once
// Content names a sprite by its name in the sprite library ("gear"); null means none.
// Include it where a type with a Sprite field is registered.
#include "engine/content/FieldTraits.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

namespace furrow {

template <>
struct FieldTraits<Sprite> : CopyByValue<Sprite> {
    static void Read(const nlohmann::json& j, Sprite& s, const FieldReader& r) {
        if (j.is_null()) {
            s = Sprite{};
            return;
        }
        if (!j.is_string()) r.Fail(std::string("expected a sprite name, got ") + JsonKind(j));
        const Sprite* found = SpriteLibrary::Instance().Find(j.get<std::string>());
        if (!found) r.Fail("unknown sprite '" + j.get<std::string>() + "'");
        s = *found;
    }
};

}  // namespace furrow
