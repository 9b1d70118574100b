#pragma once
// The frame loop, written in one place. One frame, in order:
//   1  systems: input sampling and UI pointer processing
//   2  pending Start steps, in execution order
//   3  0..n physics steps: FixedUpdate steps, then the systems' physics step (simulate,
//      trigger callbacks)
//   4  Update steps
//   5  routines: next-frame waits from earlier frames, elapsed time waits
//   6  systems: navigation crowd
//   7  systems: animation
//   8  LateUpdate steps
//   9  systems: rendering (world cameras, then UI)
//   10 end-of-frame routines
//   11 deferred destruction
//   12 pending scene switch
//   13 the store commits the frame's writes in one transaction
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace furrow {

class World;
class RoutineScheduler;
class KeyValueStore;
class Scene;
class AnalyticsSink;

// A subsystem driven by the frame loop at fixed points.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*step*/) {}
    virtual void AfterRoutines() {}
    virtual void Animate() {}
    virtual void Render() {}
    virtual void SceneCreated(Scene&) {}
    virtual void SceneUnloading(Scene&) {}
};

class Engine {
public:
    struct Options {
        float fixedDeltaTime = 1.0f / 60.0f;
        int maxFixedStepsPerFrame = 4;
        float maximumDeltaTime = 1.0f / 3.0f;
        // Empty: an in-memory store (tests), and analytics events go nowhere; else they are
        // appended to analytics.jsonl beside the store.
        std::filesystem::path saveDir;
    };

    Engine();
    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    World& GetWorld() { return *world_; }
    RoutineScheduler& Routines() { return *routines_; }
    KeyValueStore& Store() { return *store_; }
    TimeState& Clock() { return time_; }
    // Where design events go; none drops them.
    AnalyticsSink* Analytics() const { return analytics_.get(); }
    void SetAnalytics(std::shared_ptr<AnalyticsSink> sink) { analytics_ = std::move(sink); }

    // Not owned; called in the order added.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // One frame; realDelta is the real time since the previous frame.
    void Frame(float realDelta);
    // Headless: n frames of a fixed frame time.
    void RunFrames(int frames, float frameTime = 1.0f / 60.0f);

    // Application events: pause (the store commits at once) and quit (components hear it, the
    // store commits, then every scene is torn down with its hooks).
    void SetPaused(bool paused);
    void Quit();
    bool HasQuit() const { return quit_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // The run cannot go on (a start that cannot reach a level): ends the loop like a quit, and
    // the driver reports the reason and exits with a failure.
    void Fail(std::string why);
    const std::string& Failure() const { return failure_; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    TimeState time_;
    std::unique_ptr<KeyValueStore> store_;
    std::shared_ptr<AnalyticsSink> analytics_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<World> world_;
    std::vector<FrameSystem*> systems_;
    double accumulator_ = 0;
    bool quit_ = false;
    bool quitRequested_ = false;
    std::string failure_;
    int targetFrameRate_ = -1;
};

// Application-level calls game code makes.
namespace Application {
void SetTargetFrameRate(int fps);
int TargetFrameRate();
void Quit();
void Fail(std::string why);
}  // namespace Application

}  // namespace furrow
