#include "game/unlocking/UnlockTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/unlocking/UnlockableHandler.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

void RegisterUnlockTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<UnlockReporter>("UnlockReporter").Field("data", &UnlockReporter::data);
    RegisterComponent<Unlocker>("Unlocker")
        .Inherit<UnlockReporter>()
        .Field("unlockedObject", &Unlocker::unlockedObject)
        .Field("myObjects", &Unlocker::myObjects);
    RegisterComponent<UnlockableHandler>("UnlockableHandler")
        .Field("unlocker", &UnlockableHandler::unlocker);
}

}  // namespace furrow
