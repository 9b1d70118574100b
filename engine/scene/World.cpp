/*
 * Runs the components' start and step hooks, carries out queued destruction and switches scenes.
 * Lifecycle puts enabled components into the step lists, which stay sorted by order and then
 * sequence, and RunSteps walks them while hooks may add or remove entries. Destroy only queues an
 * object; RunDeferredDestruction passes it to Lifecycle, which buries the memory in the graveyard
 * until the outermost destruction ends. LoadScene and LoadSceneAsync likewise leave a request, and
 * ProcessSceneSwitch later tears down the old scene before it builds and activates the new one.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/StableSort.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {
World* currentWorld = nullptr;

// Lower order comes first, and equal orders go by sequence: (0, 9) is before (5, 2), which is
// before (5, 3).
bool EntryBefore(int orderA, uint64_t seqA, int orderB, uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

World::World()
    : prototypes_(std::make_unique<Scene>("Prototypes", -1, Scene::Kind::Prototype)),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Kept)),
      active_(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Live)) {
    fixedSteps_.want = Component::kWantsFixedUpdate;
    updateSteps_.want = Component::kWantsUpdate;
    lateSteps_.want = Component::kWantsLateUpdate;
    currentWorld = this;
}

// The hooks run by Teardown reach this world through Current, so currentWorld is cleared last, and
// only if a newer world has not replaced it.
World::~World() {
    Teardown();
    // Prototypes never ran hooks; free them without any.
    while (!prototypes_->RootObjects().empty()) Lifecycle::DestroyObject(prototypes_->RootObjects().back());
    graveyard_.clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("no world");
    return *currentWorld;
}
World* World::CurrentOrNull() { return currentWorld; }

void World::SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }

// A duplicate name finds the first entry. The -1 for no match fails the range check of the load
// calls.
int World::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildListSize()) {
        log::EngineError("cannot load scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only a note for ProcessSceneSwitch; a later request replaces an earlier one.
    pendingIndex_ = buildIndex;
}

void World::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        log::EngineError("cannot load unknown scene '" + std::string(name) + "'");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= BuildListSize()) {
        log::EngineError("cannot load scene with build index " + std::to_string(buildIndex));
        op->done_ = true;
        return op;
    }
    op->buildIndex_ = buildIndex;
    asyncOps_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) log::EngineError("cannot load unknown scene '" + std::string(name) + "'");
    // An unknown name passes -1 on, so the caller still gets an operation, already marked done.
    return LoadSceneAsync(index);
}

// Switches inside the call instead of waiting for ProcessSceneSwitch, so the outgoing scene is
// already gone on return.
void World::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildListSize())
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    SwitchTo(buildIndex);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    // Works from the root, so keeping a child keeps its whole tree. Activity flags do not change
    // and no hooks run.
    Transform* root = object->transform()->Root();
    GameObject* go = root->gameObject();
    Scene* from = go->GetScene();
    if (from == kept_.get() || !from || !from->RunsHooks()) return;
    from->RemoveRoot(go);
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* n = stack.back();
        stack.pop_back();
        kept_->Adopt(from->Release(n));
        for (Transform* c : n->transform()->Children()) stack.push_back(c->gameObject());
    }
    kept_->AddRoot(go);
}

void World::Destroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    } else {
        return;  // data assets live for the whole run
    }
    // The slot is queued, not the pointer: if the object dies before its turn, the slot reads null
    // and the entry is skipped.
    destroyQueue_.push_back(object->Slot());
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    // While the depth is above zero RunDeferredDestruction leaves the graveyard alone, so a nested
    // DestroyImmediate from a hook does not free memory the outer call still works on.
    ++destroyDepth_;
    if (auto* go = dynamic_cast<GameObject*>(object))
        Lifecycle::DestroyObject(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        Lifecycle::DestroyComponent(c);
    --destroyDepth_;
    // The outermost call also carries out the Destroy requests queued so far.
    if (destroyDepth_ == 0) RunDeferredDestruction();
}

void World::Bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

// Only permits stepping; StepsEnabled adds the entries when the component is enabled.
void World::Schedule(Component* c) { c->scheduled_ = true; }

void World::Unschedule(Component* c) {
    if (!c->scheduled_) return;
    c->scheduled_ = false;
    StepsDisabled(c);
    // Tells MergePending that the start queue may hold a dead component.
    stepsDirty_ = true;
}

void World::StepsEnabled(Component* c) {
    if (!c->scheduled_) return;
    // One entry per wanted step: bits for Update and LateUpdate put c in two lists.
    for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_})
        if (c->wants_ & list->want) Insert(*list, c);
}

void World::StepsDisabled(Component* c) {
    for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_}) Remove(*list, c);
}

std::vector<World::Entry>::iterator World::LowerBound(StepList& list, const Component* c) {
    return std::lower_bound(list.entries.begin(), list.entries.end(), c,
                            [](const Entry& e, const Component* k) {
                                return EntryBefore(e.order, e.sequence, k->order_, k->sequence_);
                            });
}

void World::Insert(StepList& list, Component* c) {
    auto it = LowerBound(list, c);
    for (auto e = it; e != list.entries.end() && e->order == c->order_ &&
                      e->sequence == c->sequence_;
         ++e) {
        if (e->component == c) return;
        if (!e->component) {  // its own place, left by a disable since the last compaction
            e->component = c;
            return;
        }
    }
    // Taken before the insert invalidates the iterator. With the cursor at 3, an insert at 2
    // pushes the running entry to 4 and the cursor follows.
    const size_t at = static_cast<size_t>(it - list.entries.begin());
    list.entries.insert(it, Entry{c, c->order_, c->sequence_});
    // An entry placed at or before the one running moves it along; one placed after it runs
    // in this pass, as it would have from its place in the list.
    if (list.iterating && at <= list.cursor) ++list.cursor;
}

void World::Remove(StepList& list, Component* c) {
    for (auto e = LowerBound(list, c); e != list.entries.end() &&
                                              e->order == c->order_ &&
                                              e->sequence == c->sequence_;
         ++e)
        if (e->component == c) {
            // Emptied, not erased, so indexes stay put for a pass that may be running.
            e->component = nullptr;
            list.holes = true;
            return;
        }
}

void World::Compact(StepList& list) {
    // Closing gaps during a pass would shift entries under the cursor; RunSteps compacts once it
    // is done.
    if (!list.holes || list.iterating) return;
    std::erase_if(list.entries, [](const Entry& e) { return !e.component; });
    list.holes = false;
}

void World::QueueStart(Component* c) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

// Has to run before the graveyard is cleared, because the purge reads the flags of dead
// components.
void World::MergePending() {
    if (stepsDirty_) {
        // Start entries of destroyed components go before their memory is freed.
        std::erase_if(startQueue_, [](Component* c) { return !c->scheduled_ && !c->IsAlive(); });
        stepsDirty_ = false;
    }
    for (StepList* list : {&fixedSteps_, &updateSteps_, &lateSteps_}) Compact(*list);
}

void World::RunPendingStarts() {
    MergePending();
    if (startQueue_.empty()) return;
    // The queue swaps with a scratch list that keeps its capacity. Start hooks that queue more
    // starts fill the (empty) queue for the next frame.
    std::vector<Component*>& queue = startRunning_;
    queue.swap(startQueue_);
    auto before = [](const Component* a, const Component* b) {
        return EntryBefore(a->order_, a->sequence_, b->order_, b->sequence_);
    };
    StableSort(queue, before, startSorting_);
    for (Component* c : queue) {
        if (!c->IsAlive()) continue;
        // Cleared before the test below, or a component that is off right now could not be queued
        // by its next enable.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;  // re-queued by its next enable
        // Set before the hook, so a Start that switches the component off and on does not queue it
        // again.
        c->started_ = true;
        Lifecycle::Call(c, &Component::Start, "Start");
    }
    // Must end up empty, since the next swap turns it into startQueue_.
    queue.clear();
}

template <class F>
void World::RunSteps(StepList& list, F&& call) {
    list.iterating = true;
    // The cursor lives in the list so that Insert can move it, and the size is read each round
    // because a call may add entries.
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Component* c = list.entries[list.cursor].component;
        if (!c || !c->scheduled_ || !(c->wants_ & list.want)) continue;
        // Enabled components enter the list before their Start has run; this holds their steps
        // back until it has.
        if (!c->started_ || !c->IsActiveAndEnabled()) continue;
        call(c);
        if (!(c->wants_ & list.want) && c->scheduled_) {
            // Overrides not this step: it never needs this slot again.
            Remove(list, c);
            if (c->wants_ == 0) c->scheduled_ = false;
        }
    }
    list.iterating = false;
    Compact(list);
}

void World::RunFixedUpdates() {
    RunSteps(fixedSteps_, [](Component* c) { Lifecycle::Call(c, &Component::FixedUpdate, "FixedUpdate"); });
}

void World::RunUpdates() {
    RunSteps(updateSteps_, [](Component* c) { Lifecycle::Call(c, &Component::Update, "Update"); });
}

void World::RunLateUpdates() {
    RunSteps(lateSteps_, [](Component* c) { Lifecycle::Call(c, &Component::LateUpdate, "LateUpdate"); });
}

void World::RunDeferredDestruction() {
    ++destroyDepth_;
    // Hooks may queue more during the loop, and those are handled in the same run.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = destroyQueue_[i]->object;
        if (!object) continue;
        if (auto* go = dynamic_cast<GameObject*>(object))
            Lifecycle::DestroyObject(go);
        else if (auto* c = dynamic_cast<Component*>(object))
            Lifecycle::DestroyComponent(c);
    }
    destroyQueue_.clear();
    --destroyDepth_;
    if (destroyDepth_ == 0 && !graveyard_.empty()) {
        MergePending();
        graveyard_.clear();
    }
}

// DestroyObject takes its root off the list, which is what ends the loop; roots that hooks create
// meanwhile are destroyed as well.
void World::DestroyAll(Scene& scene) {
    ++destroyDepth_;
    while (!scene.RootObjects().empty()) Lifecycle::DestroyObject(scene.RootObjects().back());
    --destroyDepth_;
    RunDeferredDestruction();
}

std::unique_ptr<Scene> World::BuildScene(int buildIndex) {
    auto scene = std::make_unique<Scene>(buildList_[static_cast<size_t>(buildIndex)].name,
                                         buildIndex, Scene::Kind::Live);
    return scene;
}

void World::SwitchTo(int buildIndex) {
    // Cleared first, so a load requested by a hook during the switch is kept for the next
    // ProcessSceneSwitch.
    pendingIndex_ = -1;
    if (active_) {
        if (onSceneUnloading) onSceneUnloading(*active_);
        // Full teardown of the outgoing scene before anything of the incoming one exists.
        DestroyAll(*active_);
        active_.reset();
    }
    // Emptied before it is called, so one setting runs once.
    if (afterTeardown_) std::exchange(afterTeardown_, nullptr)();
    active_ = BuildScene(buildIndex);
    // Objects are built inactive in the hierarchy; Activate runs their hooks afterwards.
    const auto& entry = buildList_[static_cast<size_t>(buildIndex)];
    ++destroyDepth_;  // no destruction while half built
    // RunsHooks is false while this is set, so creating and re-parenting objects in this scene
    // runs no hooks.
    active_->building_ = true;
    if (entry.build) entry.build(*active_);
    active_->building_ = false;
    // Objects got active flags while being built; clearing them means that onSceneCreated sees
    // nothing active yet.
    for (GameObject* root : active_->RootObjects()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* n = stack.back();
            stack.pop_back();
            n->activeInHierarchy_ = false;
            for (Transform* c : n->transform()->Children()) stack.push_back(c->gameObject());
        }
    }
    --destroyDepth_;
    if (onSceneCreated) onSceneCreated(*active_);
    std::vector<GameObject*> roots = active_->RootObjects();
    Lifecycle::Activate(roots);
    if (onSceneActivated) onSceneActivated(*active_);
}

void World::ProcessSceneSwitch() {
    // A plain LoadScene request wins over async ones. Otherwise the first operation that allows
    // activation is taken; the rest wait, as one call makes at most one switch.
    int index = pendingIndex_;
    std::shared_ptr<AsyncOperation> finishing;
    for (auto& op : asyncOps_) {
        // The content is in memory already, so reaching the held-back point takes one frame.
        if (op->progress_ < 0.9f) op->progress_ = 0.9f;
        if (index < 0 && op->allowActivation_) {
            index = op->buildIndex_;
            finishing = op;
        }
    }
    if (index < 0) return;
    if (finishing) std::erase(asyncOps_, finishing);
    SwitchTo(index);
    if (finishing) {
        // Reported only after SwitchTo, so the new scene has been activated by then.
        finishing->progress_ = 1.0f;
        finishing->done_ = true;
    }
}

void World::BroadcastPause(bool paused) {
    ForEachLoadedObject(false, [paused](GameObject* go) {
        for (auto& c : go->components_)
            if (c->IsActiveAndEnabled() && c->awoken_) {
                // Call takes hooks without arguments, so this one needs its own handler.
                try {
                    c->OnApplicationPause(paused);
                } catch (const std::exception& e) {
                    log::EngineError(std::string("OnApplicationPause failed: ") + e.what());
                }
            }
        return true;
    });
}

void World::BroadcastQuit() {
    ForEachLoadedObject(false, [](GameObject* go) {
        for (auto& c : go->components_)
            if (c->IsActiveAndEnabled() && c->awoken_) Lifecycle::Call(c.get(), &Component::OnApplicationQuit, "OnApplicationQuit");
        return true;
    });
}

// The kept scene goes last, so hooks of the active scene can still reach kept objects.
void World::Teardown() {
    if (active_) DestroyAll(*active_);
    DestroyAll(*kept_);
    RunDeferredDestruction();
}

void World::ForEachLoadedObject(bool includeInactive,
                                const std::function<bool(GameObject*)>& visit) const {
    ForEachLoadedObject(includeInactive, visit, nullptr);
}

// The active scene comes before the kept one. A false from the last visit ends the walk before the
// next root, and skipRoot leaves out a whole tree.
void World::ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& visit,
                                const std::function<bool(const GameObject*)>& skipRoot) const {
    for (Scene* scene : {active_.get(), kept_.get()}) {
        if (!scene) continue;
        std::vector<GameObject*> roots = scene->RootObjects();
        for (GameObject* root : roots) {
            if (skipRoot && skipRoot(root)) continue;
            bool keepGoing = true;
            root->VisitSubtree(includeInactive, [&](const GameObject* go) {
                keepGoing = visit(const_cast<GameObject*>(go));
                return keepGoing;
            });
            if (!keepGoing) return;
        }
    }
}

// Returns the first match or null; an object in the kept scene is found only if the active scene
// has no match.
GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachLoadedObject(false, [&](GameObject* go) {
        if (go->CompareTag(tag)) found = go;
        return found == nullptr;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachLoadedObject(false, [&](GameObject* go) {
        if (go->Name() == name) found = go;
        return found == nullptr;
    });
    return found;
}

namespace SceneManager {
// These functions forward to the current world and throw if there is none.
Scene* GetActiveScene() { return World::Current().ActiveScene(); }
void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
void LoadScene(std::string_view name) { World::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    return World::Current().LoadSceneAsync(buildIndex);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return World::Current().LoadSceneAsync(name);
}
}  // namespace SceneManager

void Destroy(Object* object) {
    // Without a world this does nothing, whereas DontDestroyOnLoad throws.
    if (World* w = World::CurrentOrNull()) w->Destroy(object);
}
void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace furrow
