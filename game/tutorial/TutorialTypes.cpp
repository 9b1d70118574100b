#include "game/tutorial/TutorialTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/CoreKitTypes.h"
#include "game/tutorial/HandTutorial.h"

namespace furrow {

void RegisterTutorialTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreKitTypes();
    RegisterComponent<HandTutorial>("HandTutorial").Inherit<PooledMonobehaviour>();
}

}  // namespace furrow
