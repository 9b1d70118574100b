#pragma once
// A registry of game events, initialised like the registry of game values: on creation it
// sorts its events by InitOrder (stable) and wakes them; when destroyed it clears them.
#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameEvent.h"

namespace furrow {

template <class T>
class EventsManagerBase : public Component {
public:
    static inline Ref<T> Instance;

    static GameEventBase* FindEventByType(std::type_index type) {
        T* registry = Instance.Get();
        if (!registry) return nullptr;
        for (GameEventBase* e : registry->gameEvents)
            if (std::type_index(typeid(*e)) == type) return e;
        return nullptr;
    }

    void Awake() override {
        Instance.Reset(static_cast<T*>(this));
        gameEvents.clear();
        for (GameEventBase* e : EventFields())
            if (e) gameEvents.push_back(e);
        std::stable_sort(gameEvents.begin(), gameEvents.end(),
                         [](GameEventBase* a, GameEventBase* b) { return a->GetInitOrder() < b->GetInitOrder(); });
        for (GameEventBase* e : gameEvents) e->OnAwake();
    }

    void OnDestroy() override {
        for (GameEventBase* e : gameEvents)
            if (e->IsAlive()) e->Clear();
        if (Instance == static_cast<T*>(this)) Instance.Reset();
    }

protected:
    // The registry's event fields in declaration order.
    virtual std::vector<GameEventBase*> EventFields() const = 0;

private:
    std::vector<GameEventBase*> gameEvents;
};

class GameEventsManager : public EventsManagerBase<GameEventsManager> {
public:
    Ref<GameStartEvent> gameStartEvent;

protected:
    std::vector<GameEventBase*> EventFields() const override { return {gameStartEvent.Get()}; }
};

}  // namespace furrow
