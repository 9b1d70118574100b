/*
 * Keeps the indices of the splashes running on this object. The splasher adds and removes entries,
 * and a stop goes through the splasher, which calls RemoveSplash back.
 */
#include "game/splash/TamarindSplashObject.h"

#include <algorithm>

namespace furrow::Tamarind::Splash {

void SplashObject::AddSplash(int index) {
    splsahIndexes.push_back(index);
}

void SplashObject::RemoveSplash(int index) {
    // An index that is not listed is ignored.
    auto it = std::find(splsahIndexes.begin(), splsahIndexes.end(), index);
    if (it != splsahIndexes.end()) splsahIndexes.erase(it);
}

void SplashObject::StopSplash(int index) {
    if (Splasher* s = splasher.Get()) s->StopSplash(index, this);
}

void SplashObject::StopAllSplashes() {
    // Each stop takes its own entry out of the list.
    const std::vector<int> running = splsahIndexes;
    for (int index : running) StopSplash(index);
}

void SplashObject::OnEnable() {
    // Freed indices are handed out again, so a leftover entry could by now name another object's
    // splash.
    splsahIndexes.clear();
}

void SplashObject::OnDisable() {
    StopAllSplashes();
}

void SplashObject::OnDestroy() {
    StopAllSplashes();
}

}  // namespace furrow::Tamarind::Splash
