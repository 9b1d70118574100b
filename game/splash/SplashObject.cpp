#include "game/splash/SplashObject.h"

#include <algorithm>

namespace furrow {

void SplashObject::AddSplash(int index) {
    splsahIndexes.push_back(index);
}

void SplashObject::RemoveSplash(int index) {
    auto it = std::find(splsahIndexes.begin(), splsahIndexes.end(), index);
    if (it != splsahIndexes.end()) splsahIndexes.erase(it);
}

void SplashObject::StopSplash(int index) {
    if (Tamarind::Splash::Splasher* s = splasher.Get()) s->StopSplash(index, this);
}

void SplashObject::StopAllSplashes() {
    // Each stop takes its own entry out of the list.
    const std::vector<int> running = splsahIndexes;
    for (int index : running) StopSplash(index);
}

void SplashObject::OnEnable() {
    splsahIndexes.clear();
}

void SplashObject::OnDisable() {
    PooledMonobehaviour::OnDisable();
    if (splasher) StopAllSplashes();
}

void SplashObject::OnDestroy() {
    if (splasher) StopAllSplashes();
}

}  // namespace furrow
