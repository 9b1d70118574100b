#pragma once
// One camera's worth of things to draw, filled by the renderer components and drawn by the
// GL backend: opaque meshes (grouped there into instanced batches by mesh and material) and
// blended, unlit triangles (lines, sprites, text, particles), each item with its distance so
// that they can be drawn back to front.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

class Mesh;
class Material;

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;  // none: plain white, lit
    Matrix4 model{1.0f};
    Color color = Color::White();
    Vector4 textureST{1.0f, 1.0f, 0.0f, 0.0f};
    bool inView = true;  // else only its shadow is drawn
    bool castShadows = true;
    float distance = 0.0f;  // along the camera's forward
};

struct BlendVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color = Color::White();
};

struct BlendDraw {
    const Image2D* texture = nullptr;  // none: plain colour
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // triangles, three vertices each
    float distance = 0.0f;
};

class RenderQueue {
public:
    void Clear() {
        meshes.clear();
        blendVertices.clear();
        blends.clear();
    }
    // Starts a blended item; triangles added after it belong to it.
    void BeginBlend(const Image2D* texture, float distance) {
        blends.push_back({texture, static_cast<uint32_t>(blendVertices.size()), 0, distance});
    }
    void AddBlendTriangle(const BlendVertex& a, const BlendVertex& b, const BlendVertex& c) {
        blendVertices.insert(blendVertices.end(), {a, b, c});
        blends.back().vertexCount += 3;
    }
    void AddBlendQuad(const BlendVertex& a, const BlendVertex& b, const BlendVertex& c,
                      const BlendVertex& d) {
        AddBlendTriangle(a, b, c);
        AddBlendTriangle(a, c, d);
    }

    std::vector<MeshDraw> meshes;
    std::vector<BlendVertex> blendVertices;
    std::vector<BlendDraw> blends;
};

}  // namespace furrow
