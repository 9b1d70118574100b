#pragma once
// A picture an Image draws: a region of a texture, with the borders that a stretched panel
// keeps at their size. Sprites are small values; the texture must outlive every copy (the
// sprite library's live for the whole run).
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

struct Sprite {
    const Image2D* texture = nullptr;  // none: no picture (plain colour)
    Vector2 uvMin{0.0f, 0.0f};         // top left of the region, (0,0) the texture's top left
    Vector2 uvMax{1.0f, 1.0f};         // bottom right
    Vector2 size{0.0f, 0.0f};          // pixels
    Vector4 border{0.0f};              // pixels kept unstretched: left, bottom, right, top
    std::string name;

    bool Empty() const { return texture == nullptr; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // The whole of a texture.
    static Sprite Whole(const Image2D* texture) {
        Sprite s;
        s.texture = texture;
        if (texture)
            s.size =
                Vector2(static_cast<float>(texture->width), static_cast<float>(texture->height));
        return s;
    }

    // Same picture: the name is only a label.
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.texture == b.texture && a.uvMin == b.uvMin && a.uvMax == b.uvMax &&
               a.border == b.border;
    }
};

}  // namespace furrow
