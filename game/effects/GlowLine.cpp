/*
 * Runs the sweep by animating two vectors on a material that this component owns and lends to its
 * renderers. Awake collects the renderers and makes the material, enabling appends it to them, and
 * disabling takes it off again. Glow(), also triggered by the space key, starts a coroutine that
 * rewrites the on-screen box and the texture offset once a frame and then puts both back to rest.
 * Awake has to come first, since the other steps use the material it creates.
 */
#include "game/effects/GlowLine.h"

#include <algorithm>

#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow {

namespace {
constexpr const char* kScreenBound = "_ScreenBound";
// The glow texture's tiling and offset; written as one vector so a sweep step never builds a
// property name.
constexpr const char* kGlowTexST = "_GlowTex_ST";
}  // namespace

void GlowLine::Awake() {
    // The list is rebuilt here, so entries put in before Awake are lost.
    renderers.clear();
    if (IncludeChildren) {
        for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            renderers.emplace_back(r);
    } else if (MeshRenderer* own = GetComponent<MeshRenderer>()) {
        renderers.emplace_back(own);
    }
    const ContentLibrary* library = ContentLibrary::Current();
    const Material* source = library ? library->GetAsset<Material>(kMaterialName) : nullptr;
    if (source) {
        Glowmat_ = source->Copy();
    } else {
        // No asset: a plain white band still shows where the sweep runs.
        Glowmat_ = std::make_unique<Material>();
        Glowmat_->unlit = true;
        Glowmat_->color = Color{1.0f, 1.0f, 1.0f, 0.8f};
    }
    ResetMaterial();
}

void GlowLine::OnEnable() {
    // Renderers receive a plain pointer while Glowmat_ keeps ownership, so OnDisable must take
    // back what is added here. A renderer without materials gets no glow.
    for (const auto& ref : renderers)
        if (MeshRenderer* r = ref.Get(); r && !r->sharedMaterials.empty())
            r->AddMaterial(Glowmat_.get());
}

void GlowLine::OnDisable() {
    for (const auto& ref : renderers)
        if (MeshRenderer* r = ref.Get()) r->RemoveMaterial(Glowmat_.get());
    // The routine ended with the object; the next enable starts from a clean material.
    sweep_ = Coroutine();
    ResetMaterial();
}

void GlowLine::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) Glow();
}

void GlowLine::Glow() {
    if (!gameObject()->ActiveInHierarchy()) return;
    // A new sweep starts over rather than running two bands over each other.
    if (sweep_.IsRunning()) StopCoroutine(sweep_);
    sweep_ = StartCoroutine(Sweep());
}

void GlowLine::ResetMaterial() {
    if (!Glowmat_) return;
    Glowmat_->SetVector(kScreenBound, Vector4(0.0f));
    // The offset (1, -1) is also where Sweep begins, so resting and starting states agree.
    Glowmat_->SetVector(kGlowTexST, {1.0f, 1.0f, 1.0f, -1.0f});
}

Routine GlowLine::Sweep() {
    MeshRenderer* first = renderers.empty() ? nullptr : renderers.front().Get();
    // The world box is read once per sweep but projected anew each frame, so the band follows a
    // moving camera. Without a renderer, the object's own position stands in as the box's centre.
    const Bounds bounds = first ? first->WorldBounds() : Bounds{transform()->Position(), {}};
    float time = 0.0f;
    const Vector2 start{1.0f, -1.0f}, end{-1.0f, 1.0f};
    // A Duration of zero or less skips the loop, so the division below never sees it.
    while (time < Duration) {
        // Capping the time makes the last step land exactly on t = 1. With Duration 0.6 and frames
        // of 0.25 the times are 0.25, 0.5 and 0.6; halfway through, the offset is (0, 0).
        time = std::min(time + Time::DeltaTime(), Duration);
        const float t = std::clamp(time / Duration, 0.0f, 1.0f);
        Glowmat_->SetVector(kScreenBound, ScreenBound(bounds));
        const Vector2 offset = Lerp(start, end, t);
        Glowmat_->SetVector(kGlowTexST, {1.0f, 1.0f, offset.x, offset.y});
        // Waiting after the write lets the final position be drawn before the reset.
        co_await EndOfFrame();
    }
    ResetMaterial();
}

Vector4 GlowLine::ScreenBound(const Bounds& bounds) {
    const Camera* camera = Camera::Main();
    if (!camera) return Vector4(0.0f);
    // The limits start inverted so that the first corner replaces all four of them.
    Vector4 out{kMaxFloat, -kMaxFloat, kMaxFloat, -kMaxFloat};
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 is binary 101 and gives +x, -y, +z. Every corner is
        // tested because, depending on the view, any of them can be the outermost on screen.
        const Vector3 corner =
            bounds.center + Vector3((i & 1) ? bounds.extents.x : -bounds.extents.x,
                                    (i & 2) ? bounds.extents.y : -bounds.extents.y,
                                    (i & 4) ? bounds.extents.z : -bounds.extents.z);
        const Vector3 v = camera->WorldToViewportPoint(corner);
        out.x = std::min(out.x, v.x);
        out.y = std::max(out.y, v.x);
        out.z = std::min(out.z, v.y);
        out.w = std::max(out.w, v.y);
    }
    return out;
}

}  // namespace furrow
