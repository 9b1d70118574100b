/*
 * Hands out splashes from a last-in, first-out pool and takes them back. CreatSplash takes an idle
 * copy, sets it up and activates it; the splash itself calls Return when its flight ends, which
 * hides it and stacks it again.
 */
#include "game/effects/SplashManager.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/scene/GameObject.h"

namespace furrow {

void SplashManager::Start() {
    if (Transform* t = dummyStart.Get()) t->gameObject()->SetActive(false);
    if (Transform* t = dummyEnd.Get()) t->gameObject()->SetActive(false);
}

SplashSolo* SplashManager::Take() {
    // Copies destroyed from outside are skipped, not handed out.
    while (!splash_stack.empty() && !splash_stack.back()) splash_stack.pop_back();
    // A new copy is pushed inactive and popped just below, so new and reused splashes leave by the
    // same path and in the same state.
    if (splash_stack.empty()) {
        SplashSolo* made = Instantiate(splashSolo.Get(), transform());
        if (!made) return nullptr;
        made->gameObject()->SetName("choice_" + std::to_string(transform()->ChildCount()));
        made->transform()->SetLocalScale(Vector3(1.0f));
        made->gameObject()->SetActive(false);
        splash_stack.emplace_back(made);
    }
    SplashSolo* solo = splash_stack.back().Get();
    splash_stack.pop_back();
    return solo;
}

SplashSolo* SplashManager::CreatSplash(Transform* start, Transform* end) {
    if (!splashSolo) return nullptr;
    SplashSolo* solo = Take();
    if (!solo) return nullptr;
    // Setup comes before activation so that the first Update already sees the new ends and start
    // time.
    solo->Setup(this, start, end);
    solo->gameObject()->SetActive(true);
    return solo;
}

void SplashManager::Return(SplashSolo* solo) {
    if (!solo) return;
    solo->gameObject()->SetActive(false);
    splash_stack.emplace_back(solo);
}

}  // namespace furrow
