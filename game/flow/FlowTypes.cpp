/*
 * Registers the level flow types with the members and the method that content can reach by name; a
 * static flag makes every call after the first return without registering again.
 */
#include "game/flow/FlowTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Loading.h"

namespace furrow {

void RegisterFlowTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<LevelManager>("LevelManager").Field("allScenes", &LevelManager::allScenes);
    RegisterComponent<Loading>("Loading").Field("loadingBar", &Loading::loadingBar);
    RegisterAsset<SceneLoader>("SceneLoader");
    RegisterComponent<GameResetter>("GameResetter").Method("ResetGame", &GameResetter::ResetGame);
}

}  // namespace furrow
