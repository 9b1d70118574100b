#pragma once
// The world: the scenes, the build list, the component schedule (start queue, frame, physics
// and late step lists), deferred destruction and scene switches. The frame loop (Engine) calls
// its phases in the documented order; nothing else drives it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace furrow {

class Component;
class GameObject;
class Object;

// An asynchronous scene load. While activation is held back progress stops at 0.9 and the load
// never reports done; once allowed, the swap happens at the next safe point.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    int buildIndex_ = -1;
};

struct SceneEntry {
    std::string name;
    // Fills a fresh scene with its objects; no hook may run inside (the world activates the
    // scene's objects afterwards, in execution order).
    std::function<void(Scene&)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Scenes
    void SetBuildList(std::vector<SceneEntry> entries);
    int BuildListSize() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const;
    Scene* ActiveScene() const { return active_.get(); }
    Scene& KeptScene() { return *kept_; }
    Scene& PrototypeScene() { return *prototypes_; }
    // Deferred to the end of the frame; the latest request wins. An unknown scene is an
    // engine error (logged) and does nothing.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads at once, outside any frame (start-up and tests).
    void LoadSceneNow(int buildIndex);
    void DontDestroyOnLoad(GameObject* object);
    // Runs once at the next scene switch, after the outgoing scene's teardown (whose hooks may
    // still save) and before the incoming scene is built.
    void AfterNextTeardown(std::function<void()> action) { afterTeardown_ = std::move(action); }
    bool HasPendingSceneSwitch() const { return pendingIndex_ >= 0 || !asyncOps_.empty(); }
    // Called after a new scene's objects exist and before their hooks run (physics worlds,
    // navigation meshes), and before an outgoing scene's teardown.
    std::function<void(Scene&)> onSceneCreated;
    std::function<void(Scene&)> onSceneActivated;
    std::function<void(Scene&)> onSceneUnloading;

    // Destruction: deferred to the end of the frame; destroying twice is harmless.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Frame phases
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestruction();
    void ProcessSceneSwitch();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Destroys every scene's objects (hooks run); used at shutdown.
    void Teardown();

    // Scene-wide lookups over the active and kept scenes, in hierarchy order, active objects.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachLoadedObject(includeInactive, [&](GameObject* go) {
            found = go->template GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) const;
    // The same, leaving out the subtrees of the root objects `skipRoot` picks.
    void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& visit,
                             const std::function<bool(const GameObject*)>& skipRoot) const;

    // Bookkeeping for the scheduler (Lifecycle calls these).
    void Schedule(Component* c);
    void Unschedule(Component* c);
    // The step lists hold only enabled components (between their enable and disable hooks),
    // so what merely exists, inactive, costs no step at all.
    void StepsEnabled(Component* c);
    void StepsDisabled(Component* c);
    void QueueStart(Component* c);
    uint64_t NextSequence() { return ++sequence_; }
    void Bury(std::unique_ptr<Object> object);

private:
    std::function<void()> afterTeardown_;
    struct Entry {
        Component* component;
        int order;
        uint64_t sequence;
    };
    // Sorted by (order, sequence). A removed entry keeps its key with no component until the
    // list is next compacted outside its own pass; re-enabling before then revives it.
    struct StepList {
        std::vector<Entry> entries;
        uint8_t want = 0;
        bool holes = false;
        size_t cursor = 0;         // the entry being run while iterating
        bool iterating = false;
    };
    template <class F>
    void RunSteps(StepList& list, F&& call);
    static std::vector<Entry>::iterator LowerBound(StepList& list, const Component* c);
    static void Insert(StepList& list, Component* c);
    static void Remove(StepList& list, Component* c);
    static void Compact(StepList& list);
    void MergePending();
    void SwitchTo(int buildIndex);
    std::unique_ptr<Scene> BuildScene(int buildIndex);
    void DestroyAll(Scene& scene);

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> prototypes_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> active_;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;

    StepList fixedSteps_, updateSteps_, lateSteps_;
    bool stepsDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startRunning_;  // scratch for the pass over startQueue_
    std::vector<Component*> startSorting_;  // scratch for sorting it
    std::vector<std::shared_ptr<ObjectSlot>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    uint64_t sequence_ = 0;
    int destroyDepth_ = 0;
};

// The scene functions game code calls, on the current world.
namespace SceneManager {
Scene* GetActiveScene();
void LoadScene(int buildIndex);
void LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
}  // namespace SceneManager

void Destroy(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace furrow
