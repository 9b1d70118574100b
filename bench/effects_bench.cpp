// Effects figures: heap allocations per frame while glow sweeps run and decorations are
// distance-culled (meant to be zero), and the render cost of glowing pads, offscreen at
// 540 x 960 on whatever GL this machine has.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameTypes.h"
#include "game/effects/GlowLine.h"
#include "game/effects/ObjectCuller.h"
#include "support/AllocationCounter.h"

namespace furrow {
namespace {

struct Scene1 {
    Material pad, tree;
    std::vector<GlowLine*> glows;

    // `pads` pads in a row in front of the camera, each with a glow sweep, and 200 trees on a
    // grid, each watched by a distance culler.
    void Build(Scene& s, int pads) {
        pad.color = {0.95f, 0.6f, 0.2f, 1};
        tree.color = {0.3f, 0.6f, 0.3f, 1};
        GameObject* cam = s.CreateObject("camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 19.7f, -15.4f});
        cam->transform()->SetEulerAngles({52, 0, 0});
        cam->AddComponent<Camera>();
        s.CreateObject("sun")->AddComponent<Light>()->shadows = true;
        for (int i = 0; i < pads; ++i) {
            GameObject* go = s.CreateObject("pad");
            go->transform()->SetPosition(
                {static_cast<float>(i % 4) * 3.0f - 4.5f, 0.05f, static_cast<float>(i / 4) * 3.0f});
            PrimitiveShape shape;
            shape.type = PrimitiveType::Cylinder;
            shape.radius = 1.2f;
            shape.height = 0.1f;
            go->AddComponent<MeshFilter>()->shape = shape;
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(&pad);
            GlowLine* glow = go->AddComponent<GlowLine>();
            glow->Duration = 1e9f;  // one sweep for the whole run
            glows.push_back(glow);
        }
        GameObject* cullers = s.CreateObject("cullers");
        for (int i = 0; i < 200; ++i) {
            GameObject* go = s.CreateObject("tree");
            go->transform()->SetPosition({static_cast<float>(i % 20) * 4.0f - 40.0f, 0,
                                          static_cast<float>(i / 20) * 8.0f - 20.0f});
            go->AddComponent<MeshFilter>();
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(&tree);
            auto* culler = cullers->AddComponent<ObjectCuller>();
            culler->targetRenderer = r;
            culler->threshold = 50.0f;
        }
    }
};

void BM_EffectsFrameAllocations(benchmark::State& state) {
    RegisterGameTypes();
    Engine engine;
    Scene1 level;
    engine.GetWorld().SetBuildList({{"level", [&](Scene& s) { level.Build(s, 8); }}});
    engine.GetWorld().LoadSceneNow(0);
    engine.RunFrames(2, 1.0f / 60.0f);
    for (GlowLine* g : level.glows) g->Glow();
    engine.RunFrames(2, 1.0f / 60.0f);
    long frames = 0;
    const long before = test::AllocationCount();
    for (auto _ : state) {
        engine.RunFrames(1, 1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocsPerFrame"] = static_cast<double>(test::AllocationCount() - before) /
                                       static_cast<double>(std::max(frames, 1L));
}
BENCHMARK(BM_EffectsFrameAllocations);

void RenderPads(benchmark::State& state, bool glowing) {
    std::string error;
    auto context = OffscreenContext::Create(error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegisterGameTypes();
    Engine engine;
    Scene1 level;
    engine.GetWorld().SetBuildList({{"level", [&](Scene& s) { level.Build(s, 12); }}});
    engine.GetWorld().LoadSceneNow(0);
    engine.RunFrames(1, 1.0f / 60.0f);
    Screen::SetSize(540, 960);
    if (glowing)
        for (GlowLine* g : level.glows) g->Glow();
    engine.RunFrames(1, 1.0f / 60.0f);
    GLRenderer renderer;
    OffscreenTarget target(540, 960);
    target.Bind();
    renderer.RenderFrame(540, 960, nullptr);
    renderer.Finish();
    for (auto _ : state) {
        renderer.RenderFrame(540, 960, nullptr);
        renderer.Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.LastFrame().drawCalls;
    state.SetLabel(context->Description());
}

// Twelve pads between sweeps: their glow materials are skipped.
void BM_RenderTwelvePadsIdle(benchmark::State& state) {
    RenderPads(state, false);
}
BENCHMARK(BM_RenderTwelvePadsIdle)->Unit(benchmark::kMillisecond)->UseRealTime();
// All twelve sweeping at once (the level has at most a few affordable at a time).
void BM_RenderTwelvePadsGlowing(benchmark::State& state) {
    RenderPads(state, true);
}
BENCHMARK(BM_RenderTwelvePadsGlowing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
