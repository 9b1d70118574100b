/*
 * Converts between window pixels, canvas units and viewport coordinates, and keeps the list of
 * enabled canvases. Sizes and conversions rest on ScaleFactorFor. OnEnable and OnDisable maintain
 * a shared registry of raw pointers in activation order, from which ActiveCanvases and Main pick.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace furrow {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

// For a 1080 × 2400 screen and a 540 × 960 reference the ratios are 2 and 2.5. Expand takes 2, so
// SizeFor gives 540 × 1200 units.
float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    float sx = referenceResolution.x > 0 ? w / referenceResolution.x : 0.0f;
    float sy = referenceResolution.y > 0 ? h / referenceResolution.y : 0.0f;
    float s = 1.0f;
    switch (matchMode) {
        case MatchMode::Expand:
            s = std::min(sx, sy);
            break;
        case MatchMode::MatchWidth:
            s = sx;
            break;
        case MatchMode::MatchHeight:
            s = sy;
            break;
    }
    // A reference of zero would make every unit infinite; fall back to pixels.
    return s > 0 ? s : 1.0f;
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(Screen::Width(), Screen::Height());
}

Vector2 Canvas::SizeFor(int screenWidth, int screenHeight) const {
    return Vector2(static_cast<float>(screenWidth), static_cast<float>(screenHeight)) /
           ScaleFactorFor(screenWidth, screenHeight);
}

Vector2 Canvas::Size() const {
    return SizeFor(Screen::Width(), Screen::Height());
}

Vector3 Canvas::WorldToViewportPoint(const Vector3& world) const {
    Vector2 size = Size();
    return {world.x / size.x, world.y / size.y, world.z};
}

Vector3 Canvas::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 size = Size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector2 Canvas::ViewportOf(const RectTransform& rect) {
    UiPlacement p = rect.Placement();
    // The placement carries its own canvas size, so no canvas has to be looked up.
    Vector2 size = p.canvasSize;
    return p.ToCanvas(p.rect.Center()) / size;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    ActiveCanvases(out);
    return out;
}

void Canvas::ActiveCanvases(std::vector<Canvas*>& out) {
    out.assign(Registry().begin(), Registry().end());
    // An insertion sort: stable like the sort it replaces, and it needs no buffer of its own.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison leaves equal orders in activation order.
        for (; j > 0 && c->sortingOrder < out[j - 1]->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

Canvas* Canvas::Main() {
    // The lowest sorting order among the root canvases, first registered on a tie.
    Canvas* best = nullptr;
    for (Canvas* c : Registry())
        if (c->IsRootCanvas() && (!best || c->sortingOrder < best->sortingOrder)) best = c;
    return best;
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not count itself; disabled canvases above
    // are ignored.
    for (GameObject* g = gameObject()->ParentObject(); g; g = g->ParentObject())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    auto& r = Registry();
    // Enabling twice must not list a canvas twice, or ActiveCanvases would return it twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

Canvas::~Canvas() {
    // Covers destruction without a preceding OnDisable, which would leave a dangling pointer;
    // erasing an absent entry does nothing.
    std::erase(Registry(), this);
}

}  // namespace furrow
