/*
 * Builds and owns the clock, store, routine scheduler and world, and steps them one frame at a
 * time. Frame() advances the clock first, so the phases after it see the new times, and commits
 * the store last, so writes made during the frame go into that commit. The constructor makes the
 * engine current and binds its clock to Time, and the Application functions reach it that way.
 * Quit and failure requests raise a flag that RunFrames() checks between frames; Quit() does the
 * actual shutdown.
 */
#include "engine/time/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Analytics.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/RoutineScheduler.h"

namespace furrow {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maxFixedStepsPerFrame = options.maxFixedStepsPerFrame;
    time_.maximumDeltaTime = options.maximumDeltaTime;
    Time::Bind(&time_);
    store_ = options.saveDir.empty() ? KeyValueStore::InMemory() : KeyValueStore::Open(options.saveDir);
    if (!options.saveDir.empty())
        analytics_ = std::make_shared<JsonLinesAnalyticsSink>(options.saveDir / furrow::Analytics::kFileName);
    routines_ = std::make_unique<RoutineScheduler>();
    world_ = std::make_unique<World>();
    // The hooks read systems_ when they fire, so a system added after construction is told as
    // well. Adding or removing systems inside a notification would invalidate the loop.
    world_->onSceneCreated = [this](Scene& s) {
        for (FrameSystem* sys : systems_) sys->SceneCreated(s);
    };
    world_->onSceneUnloading = [this](Scene& s) {
        for (FrameSystem* sys : systems_) sys->SceneUnloading(s);
    };
    currentEngine = this;
}

Engine::~Engine() {
    if (!quit_) Quit();
    world_.reset();
    routines_.reset();
    if (store_) store_->Flush();
    store_.reset();
    if (currentEngine == this) currentEngine = nullptr;
    Time::Bind(nullptr);
}

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("no engine");
    return *currentEngine;
}
Engine* Engine::CurrentOrNull() { return currentEngine; }

void Engine::AddSystem(FrameSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float realDelta) {
    TimeState& t = time_;
    // A stall is clamped so that it cannot explode routines, tweens and physics.
    float unscaled = std::clamp(realDelta, 0.0f, t.maximumDeltaTime);
    // The unscaled clock is clamped too: with the default limit, a 2 s stall advances it by 1/3 s,
    // and a timeScale of 0.5 then gives a deltaTime of 1/6 s.
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    ++t.frameCount;

    for (FrameSystem* s : systems_) s->BeginFrame();
    world_->RunPendingStarts();

    // Scaled time is banked and spent in whole steps: with the default 1/60 s step and cap of 4, a
    // 1/3 s frame owes about 20 steps, runs 4 and keeps just under one.
    accumulator_ += t.deltaTime;
    int steps = 0;
    // The tolerance keeps one step per frame when the frame time equals the step.
    const double step = t.fixedDeltaTime;
    while (accumulator_ + 1e-7 >= step && steps < t.maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        t.fixedTime += step;
        world_->RunFixedUpdates();
        for (FrameSystem* s : systems_) s->PhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        accumulator_ -= step;
        ++steps;
    }
    // Time beyond the step cap is dropped rather than owed to later frames.
    if (steps == t.maxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, step * 0.999);
    if (accumulator_ < 0) accumulator_ = 0;

    world_->RunUpdates();
    routines_->ResumeFrameWaits();
    for (FrameSystem* s : systems_) s->AfterRoutines();
    for (FrameSystem* s : systems_) s->Animate();
    world_->RunLateUpdates();
    for (FrameSystem* s : systems_) s->Render();
    routines_->ResumeEndOfFrame();
    world_->RunDeferredDestruction();
    world_->ProcessSceneSwitch();
    store_->CommitFrame();
}

void Engine::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(frameTime);
}

void Engine::SetPaused(bool paused) {
    // Broadcast first, so that values saved in response are included in the flush.
    world_->BroadcastPause(paused);
    if (paused) store_->Flush();
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the broadcast, so a handler that calls Quit() again returns at once.
    quit_ = true;
    world_->BroadcastQuit();
    store_->Flush();
    world_->Teardown();
    routines_->StopAll();
    // Picks up writes made while the scenes were torn down.
    store_->Flush();
}

void Engine::Fail(std::string why) {
    // The first reason wins, and an empty one is replaced so that Failure() is non-empty after a
    // call.
    if (failure_.empty()) failure_ = why.empty() ? std::string("the run failed") : std::move(why);
    quitRequested_ = true;
}

namespace Application {
void SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
int TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
void Quit() { Engine::Current().RequestQuit(); }
void Fail(std::string why) { Engine::Current().Fail(std::move(why)); }
}  // namespace Application

}  // namespace furrow
