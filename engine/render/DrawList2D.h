#pragma once
// Screen-space triangles the UI hands to the renderer each frame, in drawing order (later on
// top). Positions are window pixels with the origin at the bottom left.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

struct Vertex2D {
    Vector2 position;
    Vector2 uv;  // (0,0) top left of the texture
    Color color;
};

struct Batch2D {
    const Image2D* texture = nullptr;  // none: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList2D {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    // Starts a new batch when the texture changes.
    void UseTexture(const Image2D* texture) {
        if (batches.empty() || batches.back().texture != texture)
            batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    }
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
        if (batches.empty()) UseTexture(nullptr);
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        indices.push_back(base);
        indices.push_back(base + 1);
        indices.push_back(base + 2);
        batches.back().indexCount += 3;
    }
    void AddQuad(const Vertex2D& bottomLeft, const Vertex2D& bottomRight, const Vertex2D& topRight,
                 const Vertex2D& topLeft) {
        AddTriangle(bottomLeft, bottomRight, topRight);
        AddTriangle(bottomLeft, topRight, topLeft);
    }

    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch2D> batches;
};

// Something that fills a draw list for the frame (the UI system).
class DrawList2DSource {
public:
    virtual ~DrawList2DSource() = default;
    virtual void BuildDrawList(DrawList2D& list, int windowWidth, int windowHeight) = 0;
};

}  // namespace furrow
