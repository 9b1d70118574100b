/*
 * Draws a frame with OpenGL: active cameras in order of depth, then the 2D list on top. For one
 * camera, components fill a queue, its meshes are uploaded, sorted and grouped into instanced
 * batches, casters go into a shadow map, and the view is then drawn into the framebuffer that was
 * bound when the frame began. GPU copies of meshes and pictures persist between frames and are
 * refreshed by version, while the queue, order, instances and batches are scratch refilled per
 * camera. A GL context must be current for construction, drawing and destruction.
 */
#include "engine/render/GLRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {

// Side of the square shadow map in texels. The texture, the shadow viewport and the texel snapping
// in ShadowViewProjection share it and must agree.
constexpr int kShadowMapSize = 1024;
// Pictures not drawn for this many frames give their GPU copy back.
constexpr uint64_t kTextureIdleFrames = 300;

// Vertex buffers are raw copies of these structs, so padding or a changed field has to stop the
// build. Here 12 bytes of position, 12 of normal, 8 of uv and 16 of colour make 48.
static_assert(sizeof(MeshVertex) == 48 && offsetof(MeshVertex, normal) == 12 &&
              offsetof(MeshVertex, uv) == 24 && offsetof(MeshVertex, color) == 32);
static_assert(sizeof(BlendVertex) == 36 && offsetof(BlendVertex, uv) == 12 &&
              offsetof(BlendVertex, color) == 20);
// Positions have two floats here instead of three, so uv starts at 8 and the total is 32.
// SetFlatLayout takes the position size as a parameter for this reason.
static_assert(sizeof(Vertex2D) == 32 && offsetof(Vertex2D, uv) == 8 &&
              offsetof(Vertex2D, color) == 16);

// The glow sweep's material properties (see the mesh fragment shader).
constexpr const char* kGlowBound = "_ScreenBound";
// Only z and w of this vector are read, as the offset of the band.
constexpr const char* kGlowTexST = "_GlowTex_ST";

// Copied as it stands into the instance buffer: 64 bytes of matrix, 16 of colour and 16 of uv
// scale and offset, 96 in all. DrawBatch maps them to attribute locations 4 to 7, 8 and 9.
struct Instance {
    float model[16];
    float color[4];
    float st[4];
};

// Texture coordinates are scaled by iST.xy, then shifted by iST.zw: uv (0.5, 0.5) with ST (2, 2,
// 0.25, 0) gives (1.25, 1.0). vTint carries the instance colour without the vertex colour, because
// the glow path uses it alone.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iST;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
out vec4 vTint;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    mat3 m = mat3(iModel);
    // Inverse-transpose of rotation * scale without inverting: divide by the squared scales.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(s2, vec3(1e-12)));
    vColor = aColor * iColor;
    vTint = iColor;
    vUv = aUv * iST.xy + iST.zw;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Has three outcomes: glow band, unlit colour or lit colour. With glow offset (1, -1), box.x -
// box.y runs from 1 to 3 inside the box, beyond 0.24, so nothing shows; with (0, 0) the band lies
// on the diagonal. Points outside the shadow map count as lit. Shadow dims only the directional
// part: at strength 0.6 a fully shadowed point keeps 0.4 of it, plus all the ambient light.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
in vec4 vTint;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
// Glow sweep: the mesh's on-screen box (x0, x1, y0, y1 in viewport units) and the offset of
// the band, which runs diagonally across the box as the offset goes from (1, -1) to (-1, 1).
uniform int uGlow;
uniform vec4 uGlowBound;
uniform vec2 uGlowOffset;
uniform vec2 uViewport;
out vec4 fragColor;
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered comparison softens the edge over a texel; enough for the low-poly look.
    return texture(uShadowMap, p);
}
void main() {
    if (uGlow == 1) {
        vec2 p = gl_FragCoord.xy / uViewport;
        vec2 size = max(uGlowBound.yw - uGlowBound.xz, vec2(1e-4));
        vec2 box = (p - uGlowBound.xz) / size + uGlowOffset;
        float band = 1.0 - smoothstep(0.1, 0.24, abs(box.x - box.y));
        if (band <= 0.0) discard;
        fragColor = vec4(vTint.rgb, vTint.a * band);
        return;
    }
    vec4 albedo = vColor * texture(uMainTex, vUv);
    if (uUnlit == 1) {
        fragColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, uToLight), 0.0);
    float lit = 1.0;
    if (uShadows == 1 && ndl > 0.0) lit = mix(1.0, Shadow(), uShadowStrength);
    fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * ndl * lit), albedo.a);
}
)";

// Uses locations 0 and 4 just as the mesh shader does, so the same vertex arrays serve both
// passes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Empty because the shadow framebuffer has no colour attachment; depth is written without any help
// from the shader.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Lines, sprites, text, particles and the 2D list: unlit, tinted, textured, blended.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Untextured items bind the 1x1 white picture, which leaves the vertex colour unchanged, so no
// separate shader is needed for them.
const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Returns a shader that the caller must delete. On a compile error it deletes the shader itself
// and throws with the driver's log, cut to what fits in the buffer.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return s;
}

// Owns one linked program and deletes it when destroyed. Copying is disabled because two owners
// would delete the same id.
class Program {
public:
    Program(const char* vs, const char* fs) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        id_ = glCreateProgram();
        glAttachShader(id_, v);
        glAttachShader(id_, f);
        glLinkProgram(id_);
        // Once attached, the shaders are only marked for deletion here; GL frees them together
        // with the program.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            // The destructor doesn't run for an object whose constructor throws, so the program
            // has to be deleted by hand.
            glDeleteProgram(id_);
            throw std::runtime_error(std::string("shader link failed: ") + log);
        }
    }
    ~Program() { glDeleteProgram(id_); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void Use() const { glUseProgram(id_); }
    // Gives -1 for a name that isn't an active uniform, and the glUniform calls silently ignore
    // -1. A misspelt name therefore raises no error.
    GLint At(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// The GPU copy of one mesh, stored under the mesh's id. The weak pointer doesn't keep the mesh
// alive; it lets CollectGarbage notice that the mesh is gone.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
};

// The GPU copy of one picture. Version, size and pixel address together tell whether the copy
// still matches; lastUsed is the frame in which Texture last looked it up.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    const uint8_t* data = nullptr;
    uint64_t lastUsed = 0;
};

// A run of neighbouring instances drawn with one call. The pointers are borrowed from the queue's
// draws, so a batch is of use only until the queue is cleared for the next camera.
struct Batch {
    const Mesh* mesh;
    const Material* material;
    size_t firstInstance;
    size_t count;
    bool mirrored;
};

// The sign tells whether a transform mirrors: scale (-1, 1, 1) gives -1 and reverses the triangle
// winding, while (-1, -1, 1) gives 1 and keeps it.
float Determinant3(const Matrix4& m) {
    return glm::determinant(glm::mat3(m));
}

}  // namespace

struct GLRenderer::Impl {
    Program mesh{kMeshVertex, kMeshFragment};
    Program depth{kDepthVertex, kDepthFragment};
    Program flat{kFlatVertex, kFlatFragment};
    GLuint instanceBuffer = 0;
    GLuint flatVao = 0, flatVbo = 0, flatIbo = 0;
    // A single white texel, used wherever a picture is absent or unusable, so shaders can sample
    // without a special case.
    GLuint white = 0;
    GLuint shadowMap = 0, shadowFbo = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<const Image2D*, GpuTexture> textures;
    // Counts RenderFrame calls and serves as the clock for texture idle time.
    uint64_t frame = 0;

    RenderQueue queue;
    // Indices into queue.meshes. Sorting these is cheaper than moving the draws themselves, and
    // lets the shadow pass use a second order over the same queue.
    std::vector<size_t> order;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    // Null until RenderFrame points it at the renderer's stats. DrawBatch, DrawBlended and
    // DrawOverlay write through it unchecked, so they must run within a frame.
    Stats* stats = nullptr;

    Impl() {
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &flatVao);
        glGenBuffers(1, &flatVbo);
        glGenBuffers(1, &flatIbo);
        glGenTextures(1, &white);
        const uint8_t px[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        // No pixels are passed: this only reserves storage, which the shadow pass clears before
        // drawing.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes sampler2DShadow return the result of a depth comparison instead of the depth.
        // Linear filtering then blends neighbouring results, which gives the softened edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        // With no colour attachment, drawing and reading colour must be switched off, or GL 3.3
        // may report the framebuffer as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("shadow framebuffer incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);

        // Sampler units are stored in the program, so setting them once is enough. glUniform acts
        // on the program in use, hence each Use beforehand.
        mesh.Use();
        glUniform1i(mesh.At("uMainTex"), 0);
        glUniform1i(mesh.At("uShadowMap"), 1);
        flat.Use();
        glUniform1i(flat.At("uTex"), 0);
    }

    ~Impl() {
        for (auto& [id, m] : meshes) Release(m);
        for (auto& [p, t] : textures) glDeleteTextures(1, &t.id);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowMap);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &flatIbo);
        glDeleteBuffers(1, &flatVbo);
        glDeleteVertexArrays(1, &flatVao);
        glDeleteBuffers(1, &instanceBuffer);
    }

    // Frees the GL objects but leaves the map entry; the caller erases that or is tearing
    // everything down.
    static void Release(GpuMesh& m) {
        glDeleteBuffers(1, &m.ibo);
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }

    // Returns the GPU copy of a mesh, creating it on first sight and refilling it when the version
    // has changed. It leaves the mesh's vertex array bound when it uploads, but not when the copy
    // is already current.
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& source) {
        GpuMesh& g = meshes[source->Id()];
        // A new map entry has vao 0, which tells "never uploaded" apart from an old version.
        if (g.vao && g.version == source->Version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, color)));
            // The vertex array remembers this index buffer binding. That is why later refills can
            // bind only the vertex array and still reach the right index buffer.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            // Locations 4 to 9 advance once per instance instead of once per vertex. Their
            // pointers aren't set here because they depend on the batch; DrawBatch sets them
            // before drawing.
            for (GLuint a = 4; a <= 9; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source->vertices.size() * sizeof(MeshVertex)),
                     source->vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source->indices.size() * sizeof(uint32_t)),
                     source->indices.data(), GL_STATIC_DRAW);
        g.source = source;
        g.version = source->Version();
        g.indexCount = static_cast<GLsizei>(source->indices.size());
        return g;
    }

    // Returns the texture id for a picture, or white for a null or empty picture or one with too
    // few bytes: 4x4 needs 64. The result isn't necessarily bound, since a cache hit returns
    // early, so callers bind it themselves.
    GLuint Texture(const Image2D* image) {
        if (!image || image->width <= 0 || image->height <= 0 ||
            image->rgba.size() <
                static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
            return white;
        GpuTexture& t = textures[image];
        // Stamped before the cache check so that a hit counts as use too; otherwise a picture
        // drawn constantly would be dropped as idle.
        t.lastUsed = frame;
        // A different picture may reuse a freed one's address: its size or pixels differ.
        if (t.id && t.version == image->version && t.width == image->width &&
            t.height == image->height && t.data == image->rgba.data())
            return t.id;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.version = image->version;
        t.width = image->width;
        t.height = image->height;
        t.data = image->rgba.data();
        return t.id;
    }

    GLuint MaterialTexture(const Material* m) {
        if (!m || !m->mainTexture) return white;
        GLuint id = Texture(m->mainTexture.get());
        // Materials tile and scroll their picture.
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return id;
    }

    // Frees copies of meshes that no longer exist and of pictures left unused. A picture last used
    // in frame 10 is still kept in frame 310 and goes in frame 311, when the difference first
    // exceeds 300. Erasing returns the next iterator, so the loops advance only when they keep an
    // entry.
    void CollectGarbage() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > kTextureIdleFrames) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    static Instance MakeInstance(const MeshDraw& d) {
        Instance inst;
        // glm stores matrices column by column, which is the order a mat4 attribute expects, so no
        // transpose is needed.
        std::copy_n(glm::value_ptr(d.model), 16, inst.model);
        inst.color[0] = d.color.r;
        inst.color[1] = d.color.g;
        inst.color[2] = d.color.b;
        inst.color[3] = d.color.a;
        std::copy_n(glm::value_ptr(d.textureST), 4, inst.st);
        return inst;
    }

    // Groups the queue's meshes (picked by `take`, in `order`) into batches of equal mesh,
    // material and mirroring, appending their instances.
    template <class Take>
    void BuildBatches(bool byMaterial, Take take) {
        // Only neighbours are merged, so the sort order decides how many batches result: meshes A,
        // A, B give two, but A, B, A give three.
        for (size_t i : order) {
            const MeshDraw& d = queue.meshes[i];
            if (!take(d)) continue;
            const Material* mat = byMaterial ? d.material : nullptr;
            // Mirrored instances need the opposite front face, which is set per draw call, so they
            // can't share a batch with unmirrored ones.
            bool mirrored = Determinant3(d.model) < 0.0f;
            if (batches.empty() || batches.back().mesh != d.mesh.get() ||
                batches.back().material != mat || batches.back().mirrored != mirrored ||
                batches.back().firstInstance + batches.back().count != instances.size())
                batches.push_back({d.mesh.get(), mat, instances.size(), 0, mirrored});
            instances.push_back(MakeInstance(d));
            ++batches.back().count;
        }
    }

    // Needs the meshes and instances uploaded beforehand; a mesh absent from the cache is skipped.
    // The program, its uniforms and the texture are the caller's job.
    void DrawBatch(const Batch& b) {
        auto it = meshes.find(b.mesh->Id());
        if (it == meshes.end()) return;
        GpuMesh& g = it->second;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // GL 3.3 has no draw call with a starting instance, so the attribute pointers are moved
        // instead. For firstInstance 3 the base is 288, putting the colour at 352 and the uv
        // transform at 368.
        const size_t base = b.firstInstance * sizeof(Instance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(
                4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 16));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, st)));
        // Clockwise is the normal front face here. Mirroring turns the winding round, and without
        // the switch culling would remove the near sides of the mesh.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats->drawCalls;
        stats->instances += static_cast<int>(b.count);
    }

    // Sends all the camera's batches in one buffer, so it has to follow the last BuildBatches call
    // and precede the first DrawBatch.
    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
    }

    // A light-space box around the part of the camera's view that receives shadows. Its side
    // is rounded up to whole units and its centre snapped to whole shadow texels, so that
    // shadows hold still while a follow camera moves.
    static Matrix4 ShadowViewProjection(const Camera& cam, const Light& light, float aspect) {
        const Transform* t = cam.transform();
        const Vector3 eye = t->Position();
        const Quaternion rot = t->Rotation();
        // Keeps the slice from collapsing: near is at least 0.01 and far at least 0.1 beyond it.
        // With near 0.3, shadow distance 50 and far plane 1000, the slice runs from 0.3 to 50.
        const float nearD = std::max(cam.nearClipPlane, 0.01f);
        const float farD = std::max(nearD + 0.1f, std::min(light.shadowDistance, cam.farClipPlane));

        Vector3 dir = Normalized(light.Direction());
        // A zero direction can't be turned into a rotation, so the light is taken to shine
        // straight down.
        if (SqrMagnitude(dir) == 0.0f) dir = {0.0f, -1.0f, 0.0f};
        // The up vector must not be parallel to the direction, or no rotation is defined.
        // Near-vertical lights therefore use the z axis.
        const Vector3 up =
            std::abs(dir.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : Vector3(0.0f, 1.0f, 0.0f);
        const Quaternion lrot = LookRotation(dir, up);
        const Quaternion toLight = Inverse(lrot);
        Vector3 lo(kMaxFloat), hi(-kMaxFloat);
        for (float d : {nearD, farD}) {
            // Half the height of the view at this distance. With a 60 degree field of view and d =
            // 10 it is tan(30) * 10, about 5.77; an orthographic view has the same height at both
            // ends.
            float hh = cam.orthographic ? cam.orthographicSize
                                        : std::tan(cam.fieldOfView * kDeg2Rad * 0.5f) * d;
            float hw = hh * aspect;
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) {
                    // Takes each of the slice's eight corners from camera space to world space and
                    // then into the light's axes, where lo and hi gather the box.
                    Vector3 p = toLight * (eye + rot * Vector3(sx * hw, sy * hh, d));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
        }
        // The extra unit leaves room for the shift caused by snapping. An extent of 30.4 gives a
        // side of 32 and a texel of 0.03125, so a centre of 5.05 snaps to 161 texels, or 5.03125.
        const float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.0f);
        const float texel = side / static_cast<float>(kShadowMapSize);
        Vector3 centre = (lo + hi) * 0.5f;
        centre.x = std::floor(centre.x / texel) * texel;
        centre.y = std::floor(centre.y / texel) * texel;
        // Casters up to this far beyond the slice, towards the light, still throw shadows.
        const float behind = 40.0f;
        // Puts the light's origin 40 units in front of the nearest corner. The far plane below
        // adds the same 40, so the depth range still reaches hi.z.
        const Vector3 lightEye = lrot * Vector3(centre.x, centre.y, lo.z - behind);
        const Matrix4 pose = glm::translate(Matrix4(1.0f), lightEye) * glm::mat4_cast(lrot);
        // The light looks along its positive z axis, but glm::ortho expects to look down negative
        // z, so z is flipped.
        const Matrix4 view =
            glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
        const float h = side * 0.5f;
        const Matrix4 proj = glm::ortho(-h, h, -h, h, 0.0f, hi.z - lo.z + behind);
        return proj * view;
    }

    // Draws one camera into the target. The order matters: collect, upload meshes, build batches,
    // upload instances, shadow pass, main pass, blended items.
    void RenderCamera(Camera& cam, int width, int height, GLint target, bool first) {
        const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
        const Matrix4 viewProj = cam.ProjectionMatrix(aspect) * cam.WorldToCameraMatrix();
        RenderView view;
        view.eye = cam.transform()->Position();
        view.forward = cam.transform()->Forward();
        view.up = cam.transform()->Up();
        view.cullingMask = cam.cullingMask.value;
        view.frustum = Frustum(viewProj);

        Light* light = Light::Main();
        // A light without strength or intensity would cast no visible shadow, so the whole shadow
        // pass is skipped.
        const bool shadows =
            light && light->shadows && light->shadowStrength > 0.0f && light->intensity > 0.0f;
        Matrix4 shadowVP(1.0f);
        if (shadows) {
            shadowVP = ShadowViewProjection(cam, *light, aspect);
            view.shadows = true;
            view.shadowVolume = Frustum(shadowVP);
        }

        queue.Clear();
        for (RendererComponent* r : RendererComponent::All()) {
            // Layers are bit positions in the camera's mask: layer 5 tests bit value 32. The & 31
            // keeps the shift within the 32-bit range.
            if (!(view.cullingMask & (1u << (r->gameObject()->Layer() & 31)))) continue;
            r->Collect(queue, view);
        }
        ParticleDrawer::Collect(queue, view);
        // DrawBatch only looks meshes up, so each queued one needs a current copy first, including
        // those out of view that may still cast shadows.
        for (const MeshDraw& d : queue.meshes) Upload(d.mesh);

        // Opaque first, grouped by material then mesh; see-through ones after, far to near.
        order.resize(queue.meshes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Judged by the draw's own colour alone; alpha in the picture or the vertices doesn't
        // count. The margin lets 0.9995 pass as solid.
        auto opaque = [](const MeshDraw& d) { return d.color.a >= 0.999f; };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const MeshDraw &x = queue.meshes[a], &y = queue.meshes[b];
            bool ox = opaque(x), oy = opaque(y);
            if (ox != oy) return ox;
            if (!ox) return x.distance > y.distance;
            // Address order has no meaning of its own; it only brings equal materials together so
            // that they can share batches.
            if (x.material != y.material) return x.material < y.material;
            return x.mesh->Id() < y.mesh->Id();
        });
        instances.clear();
        batches.clear();
        BuildBatches(true, [&](const MeshDraw& d) { return d.inView && opaque(d); });
        const size_t opaqueBatches = batches.size();
        BuildBatches(true, [&](const MeshDraw& d) { return d.inView && !opaque(d); });
        const size_t viewBatches = batches.size();
        if (shadows) {
            // Casters only need their mesh: regroup them by mesh alone.
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return queue.meshes[a].mesh->Id() < queue.meshes[b].mesh->Id();
            });
            BuildBatches(false, [&](const MeshDraw& d) { return d.castShadows && opaque(d); });
        }
        UploadInstances();

        // The previous camera or the overlay may have left other settings, so the full state is
        // set again. Depth writes must be on for the depth clears below to work.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);

        if (shadows) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glViewport(0, 0, kShadowMapSize, kShadowMapSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes stored depths slightly away from the light, so that surfaces don't shadow
            // themselves through rounding.
            glPolygonOffset(1.5f, 3.0f);
            depth.Use();
            glUniformMatrix4fv(depth.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowVP));
            for (size_t i = viewBatches; i < batches.size(); ++i) DrawBatch(batches[i]);
            glDisable(GL_POLYGON_OFFSET_FILL);
            // Goes back to the framebuffer the caller had bound, which need not be the window's
            // own.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        }

        glViewport(0, 0, width, height);
        if (cam.clearFlags == CameraClearFlags::SolidColor) {
            const Color& bg = cam.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == CameraClearFlags::Depth || first) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        mesh.Use();
        glUniformMatrix4fv(mesh.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
        // Moves clip coordinates from -1..1 to the 0..1 used for texture lookup and depth
        // comparison: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
        const Matrix4 bias =
            glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
        const Matrix4 shadowMatrix = bias * shadowVP;
        glUniformMatrix4fv(mesh.At("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        if (light) {
            // The shader wants the direction towards the light, the reverse of the way it shines,
            // and doesn't normalise it again.
            Vector3 toLight = -Normalized(light->Direction());
            Color c = light->color;
            float k = light->intensity;
            glUniform3f(mesh.At("uToLight"), toLight.x, toLight.y, toLight.z);
            glUniform3f(mesh.At("uLightColor"), c.r * k, c.g * k, c.b * k);
            glUniform3f(mesh.At("uAmbient"), light->ambientColor.r, light->ambientColor.g,
                        light->ambientColor.b);
            glUniform1f(mesh.At("uShadowStrength"), std::clamp(light->shadowStrength, 0.0f, 1.0f));
        } else {
            // No light: colours as authored.
            glUniform3f(mesh.At("uToLight"), 0.0f, 1.0f, 0.0f);
            glUniform3f(mesh.At("uLightColor"), 0.0f, 0.0f, 0.0f);
            glUniform3f(mesh.At("uAmbient"), 1.0f, 1.0f, 1.0f);
            glUniform1f(mesh.At("uShadowStrength"), 0.0f);
        }
        glUniform1i(mesh.At("uShadows"), shadows ? 1 : 0);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        // Unit 0 must be active again, because Texture and MaterialTexture bind to whichever unit
        // is current. Left on unit 1, they would replace the shadow map.
        glActiveTexture(GL_TEXTURE0);
        const GLint unlitAt = mesh.At("uUnlit");
        const GLint glowAt = mesh.At("uGlow");
        glUniform1i(glowAt, 0);
        glUniform2f(mesh.At("uViewport"), static_cast<float>(std::max(1, width)),
                    static_cast<float>(std::max(1, height)));
        // Mirrors the value of uGlow so that it is set only when it changes; it starts in step
        // with the 0 set above.
        bool glowing = false;
        for (size_t i = 0; i < viewBatches; ++i) {
            const Batch& b = batches[i];
            // Comes before the glow skip below, so that a skipped batch at this index still
            // switches the state for those after it.
            if (i == opaqueBatches) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces are still hidden by solid ones, but must not hide each
                // other or the blended items drawn later.
                glDepthMask(GL_FALSE);
            }
            // A glow material between sweeps (zero bound) draws nothing: skip its fill.
            const bool glow = b.material && b.material->HasProperty(kGlowBound);
            if (glow) {
                const Vector4 bound = b.material->GetVector(kGlowBound);
                if (bound == Vector4(0.0f)) continue;
                const Vector4 st = b.material->GetVector(kGlowTexST);
                glUniform4f(mesh.At("uGlowBound"), bound.x, bound.y, bound.z, bound.w);
                glUniform2f(mesh.At("uGlowOffset"), st.z, st.w);
            }
            if (glow != glowing) glUniform1i(glowAt, glow ? 1 : 0);
            glowing = glow;
            glUniform1i(unlitAt, b.material && b.material->unlit ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, MaterialTexture(b.material));
            DrawBatch(b);
        }
        if (glowing) glUniform1i(glowAt, 0);
        glFrontFace(GL_CW);
        DrawBlended(viewProj);
    }

    // Draws the queue's flat items from far to near, after the meshes so that they blend over
    // them. Expects depth testing to be on already.
    void DrawBlended(const Matrix4& viewProj) {
        if (queue.blends.empty()) return;
        // Stable, so items at equal distance keep the order in which they were queued and don't
        // flicker between frames.
        std::stable_sort(
            queue.blends.begin(), queue.blends.end(),
            [](const BlendDraw& a, const BlendDraw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Flat items have no fixed facing side, so both sides are drawn.
        glDisable(GL_CULL_FACE);
        flat.Use();
        glUniformMatrix4fv(flat.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(queue.blendVertices.size() * sizeof(BlendVertex)),
                     queue.blendVertices.data(), GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(BlendVertex));
        SetFlatLayout(3, stride, offsetof(BlendVertex, uv), offsetof(BlendVertex, color));
        // Neighbours in drawing order with the same picture can go in one call only when
        // their vertices are adjacent too; otherwise each item is its own call.
        for (const BlendDraw& d : queue.blends) {
            // The vertices stay where they were collected; only the items are sorted, and each
            // points to its own range.
            if (d.vertexCount == 0) continue;
            glBindTexture(GL_TEXTURE_2D, Texture(d.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.firstVertex),
                         static_cast<GLsizei>(d.vertexCount));
            ++stats->drawCalls;
        }
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
    }

    // Describes the buffer currently bound to GL_ARRAY_BUFFER in the bound vertex array. Blended
    // items and the overlay share one vertex array with different layouts, so each must call this
    // before drawing. With a position size of 2, GL fills in z as 0.
    static void SetFlatLayout(GLint positionSize, GLsizei stride, size_t uv, size_t color) {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(color));
    }

    // Draws the list in its own order, without depth test or culling, so later triangles cover
    // earlier ones.
    void DrawOverlay(const DrawList2D& list, int width, int height) {
        if (list.indices.empty() || list.vertices.empty()) return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        flat.Use();
        // Maps window pixels to clip space with y going up: at width 1280, x = 640 lands at 0. The
        // depth range -1 to 1 contains the z of 0 that two-float positions get.
        Matrix4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                   static_cast<float>(height), -1.0f, 1.0f);
        glUniformMatrix4fv(flat.At("uViewProjection"), 1, GL_FALSE, glm::value_ptr(ortho));
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        SetFlatLayout(2, static_cast<GLsizei>(sizeof(Vertex2D)), offsetof(Vertex2D, uv),
                      offsetof(Vertex2D, color));
        for (const Batch2D& b : list.batches) {
            // A batch reaching past the indices is the list's fault; draw what exists.
            if (b.firstIndex >= list.indices.size()) continue;
            // The check above must come first, because this unsigned subtraction would wrap if
            // firstIndex were past the end. With 100 indices, a batch of 30 starting at 90 is cut
            // to 10.
            uint32_t count = std::min<uint32_t>(
                b.indexCount, static_cast<uint32_t>(list.indices.size()) - b.firstIndex);
            if (count == 0) continue;
            glBindTexture(GL_TEXTURE_2D, Texture(b.texture));
            // The last argument is a byte offset into the bound index buffer, not a pointer:
            // firstIndex 6 becomes 24.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
            ++stats->drawCalls;
        }
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
};

// Compiles the shaders and creates the shadow map, so it throws if either fails.
GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
GLRenderer::~GLRenderer() = default;

// Blocks until GL has completed the commands issued so far.
void GLRenderer::Finish() {
    glFinish();
}

// Draws into whatever framebuffer is bound on entry. With no active camera the result is a black
// background with the overlay, if one is given.
void GLRenderer::RenderFrame(int width, int height, const DrawList2D* overlay) {
    Impl& r = *impl_;
    stats_ = {};
    // Has to be set before anything is drawn, since the draw methods count through this pointer.
    r.stats = &stats_;
    ++r.frame;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, and the last frame may have ended with it off after
    // see-through meshes.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A copy, so that sorting doesn't reorder the shared camera list.
    std::vector<Camera*> cameras(Camera::AllCameras().begin(), Camera::AllCameras().end());
    // Lower depth draws first and higher depth on top; cameras with equal depth keep their list
    // order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    bool first = true;
    for (Camera* cam : cameras) {
        if (!cam->IsActiveAndEnabled()) continue;
        r.RenderCamera(*cam, width, height, target, first);
        // Cleared only after a camera has really drawn, so inactive ones at the front don't use up
        // the first turn.
        first = false;
        ++stats_.cameras;
    }
    if (overlay) r.DrawOverlay(*overlay, width, height);
    glBindVertexArray(0);
    // Runs after the drawing, when pictures used this frame carry its number and can't be mistaken
    // for idle ones.
    r.CollectGarbage();
}

}  // namespace furrow
