/*
 * Gathers the registration calls of the engine layers and the game subsystems behind one function,
 * so that a caller needs a single call and no knowledge of the list. A flag kept for the life of
 * the process lets the first call run the whole list and turns later ones away. A new subsystem
 * joins by including its header above and adding its call to the list.
 */
#include "game/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RendererTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/core/CoreKitTypes.h"
#include "game/core/InputListenerTypes.h"
#include "game/core/ResourceTypes.h"
#include "game/core/TriggerTypes.h"
#include "game/audio/HapticsTypes.h"
#include "game/audio/SoundTypes.h"
#include "game/farming/FarmingTypes.h"
#include "game/farming/ToolTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/hud/HudTypes.h"
#include "game/produce/CartTypes.h"
#include "game/produce/InventoryTypes.h"
#include "game/produce/PickupTypes.h"
#include "game/resources/ResourceKitTypes.h"
#include "game/splash/SplashTypes.h"
#include "game/splash/TweenTypes.h"
#include "game/stations/StationTypes.h"
#include "game/stations/WorkerTypes.h"
#include "game/stations/PickerTypes.h"
#include "game/ui/UiShellTypes.h"
#include "game/unlocking/UnlockTypes.h"
#include "game/unlocking/UpgradeTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/effects/EffectsTypes.h"

namespace furrow {

void RegisterGameTypes() {
    // Being a function-local static, the flag belongs to the process and not to a caller: a second
    // session in the same process finds it set and registers nothing again. The test and the set
    // are plain reads and writes, so calls must not run on several threads at once.
    static bool done = false;
    if (done) return;
    // Set ahead of the list, not after it, so that a call that came back here during registration
    // would return instead of starting the list again.
    done = true;
    RegisterEngineTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterUiTypes();
    RegisterResourceTypes();
    RegisterFlowTypes();
    RegisterRenderTypes();
    RegisterRendererTypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterCoreKitTypes();
    RegisterTweenTypes();
    RegisterSplashTypes();
    RegisterInputListenerTypes();
    RegisterTriggerTypes();
    RegisterVehicleTypes();
    RegisterSoundTypes();
    RegisterUiShellTypes();
    RegisterInventoryTypes();
    RegisterUnlockTypes();
    RegisterFarmingTypes();
    RegisterToolTypes();
    RegisterPickupTypes();
    RegisterHapticsTypes();
    RegisterHudTypes();
    RegisterStationTypes();
    RegisterCartTypes();
    RegisterTutorialTypes();
    RegisterUpgradeTypes();
    RegisterWorkerTypes();
    RegisterPickerTypes();
    RegisterResourceKitTypes();
    RegisterEffectsTypes();
    // One call per engine layer and game subsystem, each declared in its own header.
}

}  // namespace furrow
