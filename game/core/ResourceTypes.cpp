/*
 * Makes the game values, scriptable values and events known to content under fixed names, tying
 * each field name to the member it fills. Two small templates cover the classes that share one set
 * of fields, and the rest are listed by hand in a single function that works only on its first
 * call.
 */
#include "game/core/ResourceTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/EventsManagerBase.h"
#include "game/core/GameResourceManager.h"
#include "game/core/ScriptableEvent.h"
#include "game/core/ScriptableValue.h"

namespace furrow {
namespace {

// R needs accessible InitOrder and defaultValue members; a class with further fields has to be
// listed by hand, since nothing is returned to chain on.
template <class R>
void RegisterResource(const char* name) {
    RegisterAsset<R>(name)
        .Field("InitOrder", &R::InitOrder)
        .Field("defaultValue", &R::defaultValue);
}

template <class V>
void RegisterScriptableValue(const char* name) {
    RegisterAsset<V>(name).Field("value", &V::value);
}

}  // namespace

void RegisterResourceTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterResource<Cash>("Cash");
    RegisterResource<LevelNumber>("LevelNumber");
    RegisterResource<PlayerSpeed>("PlayerSpeed");
    RegisterResource<PlayerMaxCapacity>("PlayerMaxCapacity");
    RegisterResource<PlayerResourceCount>("PlayerResourceCount");
    RegisterComponent<GameResourceManager>("GameResourceManager")
        .Field("cash", &GameResourceManager::cash)
        .Field("levelNumber", &GameResourceManager::levelNumber)
        .Field("playerMaxCapacity", &GameResourceManager::playerMaxCapacity)
        .Field("playerResourceCount", &GameResourceManager::playerResourceCount)
        .Field("playerSpeed", &GameResourceManager::playerSpeed);

    RegisterScriptableValue<ScriptableBool>("ScriptableBool");
    RegisterScriptableValue<ScriptableColor>("ScriptableColor");
    RegisterScriptableValue<ScriptableFloat>("ScriptableFloat");
    RegisterScriptableValue<ScriptableInt>("ScriptableInt");
    // Invoke is registered by name so that the event can be raised from content as well as from
    // code.
    RegisterAsset<ScriptableEvent>("ScriptableEvent").Method("Invoke", &ScriptableEvent::Invoke);
    RegisterComponent<ScriptableEventListener>("ScriptableEventListener")
        .Field("Event", &ScriptableEventListener::Event)
        .Field("Listener", &ScriptableEventListener::Listener);

    // Only InitOrder is named here, so the resource helper, which also needs a defaultValue, does
    // not fit.
    RegisterAsset<GameStartEvent>("GameStartEvent").Field("InitOrder", &GameStartEvent::InitOrder);
    RegisterComponent<GameEventsManager>("GameEventsManager")
        .Field("gameStartEvent", &GameEventsManager::gameStartEvent);
}

}  // namespace furrow
