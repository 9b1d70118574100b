/*
 * Runs the loading screen as one coroutine: it checks that a level can be reached, starts the load
 * with activation held back, then moves the bar a step per frame. The level is let in only after
 * the bar has caught up and stood full for a second.
 */
#include "game/flow/Loading.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/flow/LevelManager.h"

namespace furrow {

void Loading::Start() { StartCoroutine(LoadScene()); }

// For p = 0.9 and a bar at 0, the proportional step is 0.0054, so the minimum step wins and the
// result is 0.006. The min keeps the bar from passing p.
float Loading::Creep(float p, float lastProgress) {
    if (static_cast<double>(p) - static_cast<double>(lastProgress) > 0.01)
        return std::min(p, std::max(lastProgress + (p - lastProgress) * 0.006f, lastProgress + 0.006f));
    return -1.0f;
}

void Loading::ShowFill(float fill) {
    if (loadingBar) loadingBar->SetFillAmount(fill);
}

Routine Loading::LoadScene() {
    EndOfFrame waitForEndOfFrame;
    float lastProgress = 0.0f;
    // A boot that cannot reach a level would otherwise sit on the loading screen for ever.
    if (std::string why = LevelManager::WhyNoLevel(); !why.empty()) {
        Application::Fail("cannot start: " + why);
        co_return;
    }
    std::shared_ptr<AsyncOperation> loadLevelTask = LevelManager::LoadLevelAsync();
    if (!loadLevelTask) co_return;
    // Held back before the first wait, so the level cannot replace this screen early.
    loadLevelTask->SetAllowSceneActivation(false);
    if (loadLevelTask->IsDone()) co_return;
    for (;;) {
        float p = loadLevelTask->Progress();
        float next = Creep(p, lastProgress);
        if (next >= 0.0f) {
            lastProgress = next;
            ShowFill(lastProgress);
            co_await waitForEndOfFrame;
            continue;
        }
        if (p >= 0.9f) {
            ShowFill(1.0f);
            co_await WaitForSeconds(1.0f);
            loadLevelTask->SetAllowSceneActivation(true);
        }
        co_await waitForEndOfFrame;
        if (loadLevelTask->IsDone()) co_return;
    }
}

}  // namespace furrow
