#pragma once
// One pool per template, on its own scene object "Pool-<template name>" in the scene that was
// active when the pool was first needed. The pool only grows: a dry pool adds another
// initialPoolSize instances. Returned instances are gathered under the pool's object a frame
// later, unless they were taken out again by then.
//
// The registry of pools outlives scenes; a pool whose object went with its scene is replaced
// on the next request for its template.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class World;

class Pool : public Component {
public:
    // The template's pool, made (and filled with initialPoolSize instances) if needed.
    static Pool* GetPool(PooledMonobehaviour* prefab);
    // As GetPool, but a new pool is filled with WarmupCount instances instead.
    static Pool* GetPool(PooledMonobehaviour* prefab, int WarmupCount);
    static void MakePool(PooledMonobehaviour* prefab, bool IsParticle);
    // A user that will hold up to `count` instances at once says so while its level loads:
    // the pool then holds the sum of what its users reserved (or its initial size, if more),
    // so that play never has to make instances in the middle of a frame.
    static Pool* Reserve(PooledMonobehaviour* prefab, int count);
    // Forgets every pool (their objects stay).
    static void InitPool();
    // Removes the pools of OneTimeUse templates, destroying their objects.
    static void CleanPool();
    static size_t PoolCount() { return Pools().size(); }
    // Every loaded object, active or not, but for the instances waiting in pools: what the
    // state dump and the run report look through. The pools hold thousands of objects made
    // with the level, which are no part of what is going on.
    static void ForEachObjectInPlay(const World& world, const std::function<bool(GameObject*)>& visit);

    // Not used by the game; kept for tools that warm pools up front.
    static inline std::vector<Ref<PooledMonobehaviour>> PreloadTargets;

    // The oldest available instance (still inactive), refilling first if the pool is dry.
    template <class T>
    T* Get() {
        return dynamic_cast<T*>(Take());
    }
    PooledMonobehaviour* Take();
    void GrowPool(int Count);
    void AddObjectToAvailable(PooledMonobehaviour* instance);
    // Destroys the returned instances not yet gathered, then the pool's object with the rest.
    void Clean();

    size_t AvailableCount() const { return objects.size() - objectsHead_; }
    // Instances this pool has made, out or in.
    int MadeCount() const { return made_; }

    void Update() override;

    Ref<PooledMonobehaviour> prefab;

private:
    struct Entry {
        Ref<PooledMonobehaviour> prefab;
        Ref<Pool> pool;
    };
    // Keyed by the template's instance id, which is never reused.
    static std::unordered_map<uint64_t, Entry>& Pools();
    static Pool* Find(PooledMonobehaviour* prefab);
    static Pool* Create(PooledMonobehaviour* prefab, int count);

    // First in, first out from objectsHead_ on; a vector that keeps its capacity, so taking
    // and returning instances every frame allocates nothing.
    std::vector<Ref<PooledMonobehaviour>> objects;
    size_t objectsHead_ = 0;
    int made_ = 0;
    int reserved_ = 0;
    std::vector<Ref<PooledMonobehaviour>> disabledObjects;
    std::vector<Ref<PooledMonobehaviour>> gathering_;
};

}  // namespace furrow
