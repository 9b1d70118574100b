/*
 * Creates one shared component on demand and starts routines on it, so their owner outlives a
 * scene change.
 */
#include "game/core/CoroutineRunner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace furrow {

CoroutineRunner* CoroutineRunner::Instance() {
    // Also true after the runner was destroyed, so the next call makes a new one.
    if (!_instance) {
        GameObject* go = GameObject::Create("_CoroutineRunner");
        DontDestroyOnLoad(go);
        _instance = go->AddComponent<CoroutineRunner>();
    }
    return _instance.Get();
}

Coroutine CoroutineRunner::RunCoroutine(Routine coroutine) {
    return Instance()->StartCoroutine(std::move(coroutine));
}

void CoroutineRunner::OnDestroy() {
    // A runner that is not the current one leaves the shared reference alone.
    if (_instance == this) _instance = nullptr;
}

}  // namespace furrow
