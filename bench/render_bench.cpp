// Rendering figures: frame time of a level of 2,000 simple objects at 540 x 960, offscreen on
// whatever GL this machine has (llvmpipe here), GPU work included (each frame is finished).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"

namespace furrow {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Owns the materials and hands out their addresses to the mesh renderers, so it must stay alive
// and in place for as long as frames of the scene are drawn.
struct Level {
    Material materials[4];
    Material groundMaterial;

    // 2,000 boxes and cylinders on a 50 x 40 grid two units apart, four materials, one ground
    // plane, one shadowed sun.
    void Build(Scene& s, bool shadows) {
        const Color colours[4] = {{0.85f, 0.35f, 0.25f, 1},
                                  {0.95f, 0.8f, 0.3f, 1},
                                  {0.4f, 0.7f, 0.3f, 1},
                                  {0.55f, 0.45f, 0.35f, 1}};
        for (int i = 0; i < 4; ++i) materials[i].color = colours[i];
        groundMaterial.color = {0.55f, 0.75f, 0.4f, 1};
        GameObject* ground = s.CreateObject("ground");
        PrimitiveShape plane;
        plane.type = PrimitiveType::Plane;
        // The grid covers 98 by 78 units, so the ground reaches past it on all sides.
        plane.size = {120, 1, 100};
        ground->AddComponent<MeshFilter>()->shape = plane;
        ground->AddComponent<MeshRenderer>()->SetSharedMaterial(&groundMaterial);
        // The fixed seed gives the same turns on every run.
        uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            // Unsigned arithmetic wraps, and the upper 24 bits divided by 2^24 give a value from 0
            // up to but not including 1, exact in a float. The lower bits are dropped because they
            // are the weakest in this kind of generator.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = s.CreateObject("thing");
            // Centres the grid on the origin: object 1234 is column 34, row 24, so it stands at x
            // 19, z 9.
            const float x = static_cast<float>(i % 50) * 2.0f - 49.0f,
                        z = static_cast<float>(i / 50) * 2.0f - 39.0f;
            // A handful of distinct heights, as a level reuses a few shapes.
            const float h = 0.4f + static_cast<float>(i % 5) * 0.3f;
            // Raised by half its height, so each shape stands on the ground whichever of the five
            // heights, 0.4 to 1.6, it gets.
            go->transform()->SetPosition({x, h * 0.5f, z});
            go->transform()->SetEulerAngles({0, next() * 90.0f, 0});
            PrimitiveShape shape;
            // Every third object is a cylinder. Both the box size and the radius and height are
            // filled in, so either type comes out 0.8 wide and h high.
            shape.type = i % 3 == 0 ? PrimitiveType::Cylinder : PrimitiveType::Box;
            shape.size = {0.8f, h, 0.8f};
            shape.radius = 0.4f;
            shape.height = h;
            go->AddComponent<MeshFilter>()->shape = shape;
            // Two types, five heights and four materials make 40 combinations. The cycles of 3, 5
            // and 4 share no factor, so all of them occur and neighbours differ.
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(&materials[i % 4]);
        }
        GameObject* sun = s.CreateObject("sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>()->shadows = shadows;
    }
};

// Shared body of the render benchmarks, which differ only in these arguments. The GL context is
// created first and declared first, so the renderer and the target have it when they are built and
// are destroyed before it.
void RenderLevel(benchmark::State& state, bool wholeLevel, bool shadows, int samples = 0) {
    std::string error;
    auto context = OffscreenContext::Create(error);
    if (!context) {
        // Without a GL context the benchmark is reported as an error and the other benchmarks
        // still run.
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    Level level;
    // The lambda captures level and the flags by reference, which holds because the scene is
    // loaded while they are all still in scope.
    engine.GetWorld().SetBuildList({{"level", [&](Scene& s) {
                                         level.Build(s, shadows);
                                         GameObject* cam = s.CreateObject("camera");
                                         cam->SetTag("MainCamera");
                                         if (wholeLevel) {
                                             // Looking 45 degrees down from 70 up, the centre of
                                             // the view meets the ground 70 units ahead, at z -5,
                                             // near the middle of the grid.
                                             cam->transform()->SetPosition({0, 70, -75});
                                             cam->transform()->SetEulerAngles({45, 0, 0});
                                         } else {
                                             // A follow camera over the vehicle.
                                             cam->transform()->SetPosition({0, 18, -16});
                                             // From 18 up at 50 degrees the view centre lands
                                             // about 15 units ahead, near z -1, so only part of
                                             // the grid is seen.
                                             cam->transform()->SetEulerAngles({50, 0, 0});
                                         }
                                         // The farthest grid corner is about 142 units from the
                                         // high camera, so the far plane cuts off no object.
                                         cam->AddComponent<Camera>()->farClipPlane = 300.0f;
                                     }}});
    engine.GetWorld().LoadSceneNow(0);
    // The engine is not advanced again after this, so every timed frame draws the same unmoving
    // scene.
    engine.RunFrames(1);
    Screen::SetSize(kWidth, kHeight);
    GLRenderer renderer;
    OffscreenTarget target(kWidth, kHeight, samples);
    target.Bind();
    // Drawn and finished before the loop, so one-time costs are not averaged into the frame time.
    renderer.RenderFrame(kWidth, kHeight, nullptr);  // first uploads
    renderer.Finish();
    for (auto _ : state) {
        renderer.RenderFrame(kWidth, kHeight, nullptr);
        // Waits for the drawing itself; otherwise the loop could measure little more than issuing
        // commands.
        renderer.Finish();
    }
    // kIsRate divides the iteration count by the elapsed time, which is wall time here because the
    // registrations ask for real time.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Read from the last frame only, which stands for all of them since the scene does not change.
    state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
    state.counters["instances"] = renderer.LastFrame().instances;
    // The count the target reports, not the one requested.
    state.counters["samples"] = target.Samples();
    state.SetLabel(context->Description());
}

// Every object on screen: the worst case.
void BM_Render2000ObjectsWholeLevelInView(benchmark::State& state) {
    RenderLevel(state, true, true);
}
// Real time matters because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_Render2000ObjectsWholeLevelInView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's view: a tilted camera over part of the level; shadow casters reach beyond it.
void BM_Render2000ObjectsFollowCamera(benchmark::State& state) {
    RenderLevel(state, false, true);
}
BENCHMARK(BM_Render2000ObjectsFollowCamera)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the shadow map costs.
void BM_Render2000ObjectsFollowCameraNoShadows(benchmark::State& state) {
    // Same camera and scene as the run above with only the light's shadows off, so the difference
    // between the two is the shadow cost.
    RenderLevel(state, false, false);
}
BENCHMARK(BM_Render2000ObjectsFollowCameraNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's anti-aliasing: the follow camera into a 4x multisampled framebuffer.
void BM_Render2000ObjectsFollowCameraMsaa4(benchmark::State& state) {
    // Differs from the plain follow camera run only in the sample count, 4 instead of 0.
    RenderLevel(state, false, true, 4);
}
BENCHMARK(BM_Render2000ObjectsFollowCameraMsaa4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
