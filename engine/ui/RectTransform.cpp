/*
 * Finds where UI elements land by multiplying one 3x3 matrix per object, from the canvas down to
 * the element. PlacementOf climbs the parent chain to the outermost enabled canvas, starts from
 * RootPlacement and applies PlaceChild on the way back down; the size, corner and hit queries
 * build on that result. Nothing is cached here, so each query walks the chain again and sees the
 * current anchors and transforms.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace furrow {

bool UiPlacement::ScreenToLocal(Vector2 screen, Vector2& local) const {
    glm::mat3 m = toCanvas;
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // Written as a negated test so that a NaN determinant is refused too. On refusal local keeps
    // whatever the caller had in it.
    if (!(std::abs(det) > 1e-12f) || scaleFactor <= 0) return false;
    glm::vec3 p = glm::inverse(m) * glm::vec3(screen / scaleFactor, 1.0f);
    local = Vector2(p.x, p.y);
    return true;
}

float UiPlacement::PixelsPerUnit() const {
    float det = toCanvas[0][0] * toCanvas[1][1] - toCanvas[1][0] * toCanvas[0][1];
    // The root of the determinant is the geometric mean of the axis scales: scales 4 and 1 with a
    // scaleFactor of 2 give 2 * 2 = 4. The absolute value covers mirrored elements.
    return std::sqrt(std::abs(det)) * scaleFactor;
}

UiPlacement RectTransform::RootPlacement(const Canvas& canvas, int screenWidth, int screenHeight) {
    UiPlacement p;
    p.scaleFactor = canvas.ScaleFactorFor(screenWidth, screenHeight);
    p.canvasSize = canvas.SizeFor(screenWidth, screenHeight);
    // toCanvas stays the identity, so the root's origin is its bottom-left corner, not a pivot as
    // for placed children.
    p.rect = Rect{0.0f, 0.0f, p.canvasSize.x, p.canvasSize.y};
    p.canvas = &canvas;
    return p;
}

UiPlacement RectTransform::PlaceChild(const UiPlacement& parent, const GameObject& child) {
    return PlaceChild(parent, child, child.GetComponent<RectTransform>());
}

UiPlacement RectTransform::PlaceChild(const UiPlacement& parent, const GameObject& child,
                                      const RectTransform* rt) {
    // These defaults serve a child without a RectTransform: anchors spanning 0 to 1 with no extra
    // size give exactly the parent's rectangle.
    Vector2 aMin(0.0f), aMax(1.0f), pivot(0.5f), position(0.0f), delta(0.0f);
    if (rt) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        position = rt->anchoredPosition;
        delta = rt->sizeDelta;
    }
    const Rect& pr = parent.rect;
    Vector2 a0 = pr.Min() + aMin * pr.Size();
    Vector2 a1 = pr.Min() + aMax * pr.Size();
    Vector2 size = (a1 - a0) + delta;
    // With a parent from -100 to 100, both anchors at 0.5, sizeDelta 100 and pivot 0.5, a0 and a1
    // are 0, the size is 100 and the pivot sits at 0, so the child covers -50 to 50.
    Vector2 pivotAt = a0 + (a1 - a0) * pivot + position;

    // Copying the parent carries the scale factor, canvas size and canvas pointer down; the
    // rectangle and matrix are replaced below.
    UiPlacement p = parent;
    p.rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    const Transform* t = child.transform();
    Vector3 scale = t->LocalScale();
    Quaternion q = t->LocalRotation();
    float c = 1.0f, s = 0.0f;
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
        // Only the turn about z shows on a flat canvas.
        float radians = (q.x == 0.0f && q.y == 0.0f) ? 2.0f * std::atan2(q.z, q.w)
                                                     : t->LocalEulerAngles().z * kDeg2Rad;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Columns: x axis, y axis, translation.
    glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0.0f),
                    glm::vec3(-s * scale.y, c * scale.y, 0.0f), glm::vec3(pivotAt, 1.0f));
    // The parent's matrix goes on the left, so a local point passes through the child's scale and
    // turn first.
    p.toCanvas = parent.toCanvas * local;
    return p;
}

UiPlacement RectTransform::PlacementOf(const GameObject& object) {
    return PlacementOf(object, Screen::Width(), Screen::Height());
}

UiPlacement RectTransform::PlacementOf(const GameObject& object, int screenWidth,
                                       int screenHeight) {
    // Self first. Read on every size change of a flying icon: a usual depth needs no heap.
    constexpr size_t kInline = 32;
    const GameObject* inlineChain[kInline];
    std::vector<const GameObject*> deepChain;
    size_t depth = 0;
    size_t root = SIZE_MAX;
    for (const GameObject* g = &object; g; g = g->ParentObject()) {
        // Each enabled canvas found higher up overwrites root, so the outermost one wins and
        // nested canvases are placed like ordinary children.
        if (const Canvas* c = g->GetComponent<Canvas>(); c && c->Enabled()) root = depth;
        // The 33rd object moves the 32 stored pointers over once, after which deepChain holds the
        // whole chain under the same indices.
        if (depth == kInline) deepChain.assign(inlineChain, inlineChain + kInline);
        if (depth < kInline)
            inlineChain[depth] = g;
        else
            deepChain.push_back(g);
        ++depth;
    }
    const GameObject* const* chain = depth <= kInline ? inlineChain : deepChain.data();
    UiPlacement p;
    size_t first = depth;  // the first object placed inside the root
    if (root != SIZE_MAX) {
        p = RootPlacement(*chain[root]->GetComponent<Canvas>(), screenWidth, screenHeight);
        first = root;
    } else {
        p.rect =
            Rect{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        p.canvasSize = p.rect.Size();
    }
    // Runs from the object just below the root down to index 0, the element itself. For element,
    // panel, canvas the root is 2, so 1 and then 0 are placed; without a canvas the topmost object
    // is placed as well.
    for (size_t i = first; i-- > 0;) p = PlaceChild(p, *chain[i]);
    return p;
}

void RectTransform::SetSize(Vector2 size) {
    const GameObject* parent = gameObject()->ParentObject();
    Rect pr;
    if (parent) {
        pr = PlacementOf(*parent).rect;
    } else {
        pr = Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()),
                  static_cast<float>(Screen::Height())};
    }
    // Solves PlaceChild's size formula for the delta: a parent 400 wide with anchors 0.25 and 0.75
    // spans 200, so a wanted width of 250 needs a sizeDelta of 50.
    sizeDelta = size - (anchorMax - anchorMin) * pr.Size();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UiPlacement p = Placement();
    const Rect& r = p.rect;
    Vector2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(p.ToCanvas(local[i]), 0.0f);
}

Rect RectTransform::ScreenRect() const {
    UiPlacement p = Placement();
    const Rect& r = p.rect;
    Vector2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // Starting from reversed infinities lets the first corner set both bounds. All four corners
    // are needed because a turn can make any of them the extreme one.
    Vector2 lo(kInfinity), hi(-kInfinity);
    for (const Vector2& l : local) {
        Vector2 s = p.ToScreen(l);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

Vector3 RectTransform::WorldPosition() const {
    UiPlacement p = Placement();
    // Uses the middle of the rectangle, which differs from the pivot unless the pivot is 0.5, 0.5.
    return Vector3(p.ToCanvas(p.rect.Center()), 0.0f);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 pixels, Vector2& local) const {
    return Placement().ScreenToLocal(pixels, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels) const {
    UiPlacement p = Placement();
    Vector2 local;
    // Testing in local space makes a turned element answer for its own rectangle, not for its
    // larger bounding box.
    return p.ScreenToLocal(pixels, local) && p.rect.Contains(local);
}

}  // namespace furrow
