/*
 * Hooks the two systems into the engine and makes a canvas; tests hang elements below it, feed
 * pointer events to input, run frames so they are handled, and read the outcome from components or
 * from Draw. TriangleArea and Covers judge a draw list by the shapes it covers, whatever the
 * winding. The systems are members handed over by address, so TearDown must remove them before the
 * fixture is destroyed.
 */
#pragma once
// A headless engine with the input and UI systems, a 540 × 960 canvas and helpers to build
// elements and to press the pointer.
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

// Left at its defaults, a box is a 100-unit square centred in its parent.
struct Box {
    Vector2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

class UiTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        engine->AddSystem(&input);
        engine->AddSystem(&ui);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    // Undoes SetUp in reverse while the engine still exists. The screen size is global, so it is
    // set back for the next test.
    void TearDown() override {
        engine->RemoveSystem(&ui);
        engine->RemoveSystem(&input);
        EngineTest::TearDown();
        Screen::SetSize(540, 960);
    }

    GameObject* Element(const std::string& name, GameObject* parent, const Box& box = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : root)->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = box.anchorMin;
        rt->anchorMax = box.anchorMax;
        rt->pivot = box.pivot;
        rt->anchoredPosition = box.position;
        rt->sizeDelta = box.size;
        return go;
    }
    // A centred square of the given size at a canvas-unit centre.
    static Box At(Vector2 centre, float size = 100.0f) {
        Box b;
        // With both anchors on the parent's (0, 0) corner, position counts from there. Below
        // another element it is therefore relative to that element, not to the canvas.
        b.anchorMin = b.anchorMax = Vector2(0.0f);
        b.position = centre;
        b.size = Vector2(size);
        return b;
    }

    // Press and Release run no frame, so a test can put both into one; Tap gives each its own.
    void Press(Vector2 at) { input.PointerDown(at); }
    void Release(Vector2 at) { input.PointerUp(at); }
    void Tap(Vector2 at) {
        Press(at);
        Frames(1);
        Release(at);
        Frames(1);
    }
    DrawList2D Draw() {
        DrawList2D list;
        ui.BuildDrawList(list, Screen::Width(), Screen::Height());
        return list;
    }

    InputSystem input;
    UISystem ui;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
};

// Summed area of the list's triangles, in square pixels.
inline float TriangleArea(const DrawList2D& list) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 a = list.vertices[list.indices[i]].position,
                b = list.vertices[list.indices[i + 1]].position,
                c = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two sides, made positive so winding does not matter. Triangles
        // that overlap are both counted in full.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether any triangle of the list covers a point.
inline bool Covers(const DrawList2D& list, Vector2 p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 a = list.vertices[list.indices[i]].position,
                b = list.vertices[list.indices[i + 1]].position,
                c = list.vertices[list.indices[i + 2]].position;
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // A point outside has sides on which its sign differs, so mixed signs rule it out; zero,
        // on an edge, counts as covered. For (0,0), (4,0), (0,3) the point (1,1) gives 4, 5, 3 and
        // is in, while (3,3) gives 12, -9, 9 and is out.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace furrow::testing
