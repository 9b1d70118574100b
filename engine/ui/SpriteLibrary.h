#pragma once
// The game's UI pictures, drawn procedurally into one texture the first time anything asks
// for them: panels (with borders, so they stretch without blurring their corners), circles,
// rings, arrows, the tutorial hand, produce and cash icons, the lock, the gear, and the
// settings icons. Content names them by string ("panel", "carrot", ...). White pictures are
// meant to be tinted by the image colour; icons carry their own colours. Texels are straight
// (not premultiplied) alpha, and transparent ones carry their neighbours' colour so that
// bilinear filtering leaves no dark fringe.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Image2D.h"
#include "engine/ui/Sprite.h"

namespace furrow {

class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    // None for an unknown name.
    const Sprite* Find(std::string_view name) const;
    // An empty sprite for an unknown name.
    Sprite Get(std::string_view name) const;
    // A region of pure white: plain-colour quads sample it, so they batch with the pictures.
    const Sprite& White() const { return white_; }
    const Image2D& Texture() const { return texture_; }
    std::vector<std::string> Names() const;

    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

private:
    SpriteLibrary();

    Image2D texture_;
    std::unordered_map<std::string, Sprite> sprites_;
    Sprite white_;
};

}  // namespace furrow
