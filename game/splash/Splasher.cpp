#include "game/splash/Splasher.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace furrow::Tamarind::Splash {

int Splasher::StartSplash(std::shared_ptr<ISplashLerper> splashLerper,
                          ISplashObject* splashObject) {
    // A routine cannot run here: handing out an index would leave the object waiting for an
    // end that never comes.
    if (!splashLerper || !splashObject || !IsActiveAndEnabled()) return -1;
    int index;
    if (removedHead_ < removedSplashIndexes.size()) {
        index = removedSplashIndexes[removedHead_++];
        if (removedHead_ == removedSplashIndexes.size()) {
            removedSplashIndexes.clear();
            removedHead_ = 0;
        }
    } else {
        index = currentSplashIndex++;
    }
    splashObject->SetSplasher(this);
    splashObject->AddSplash(index);
    splashLerper->SetSplashIndex(index);
    Coroutine routine = StartCoroutine(SplashLoop(std::move(splashLerper), splashObject));
    const auto slot = static_cast<size_t>(index);
    if (slot >= splashPool.size()) splashPool.resize(slot + 1);
    if (!splashPool[slot].running) ++runningCount_;
    splashPool[slot] = {std::move(routine), true};
    return index;
}

std::vector<int> Splasher::StartSplash(
    const std::vector<std::shared_ptr<ISplashLerper>>& splashLerper, ISplashObject* splashObject) {
    std::vector<int> indexes;
    indexes.reserve(splashLerper.size());
    for (const auto& lerper : splashLerper) indexes.push_back(StartSplash(lerper, splashObject));
    return indexes;
}

void Splasher::StopSplash(int index, ISplashObject* splashObject) {
    if (!splashObject) return;
    if (!IsSplashRunning(index)) return;
    const std::vector<int>& listed = splashObject->SplashIndexes();
    if (std::find(listed.begin(), listed.end(), index) == listed.end()) return;
    StopCoroutine(splashPool[static_cast<size_t>(index)].routine);
    RemoveLoop(index);
    splashObject->RemoveSplash(index);
}

void Splasher::StopSplash(const std::vector<int>& indexes, ISplashObject* splashObject) {
    for (int index : indexes) StopSplash(index, splashObject);
}

void Splasher::RemoveLoop(int index) {
    // The consumed front is dropped before the queue would have to grow.
    if (removedHead_ > 0 && removedSplashIndexes.size() == removedSplashIndexes.capacity()) {
        removedSplashIndexes.erase(removedSplashIndexes.begin(),
                                   removedSplashIndexes.begin() + static_cast<std::ptrdiff_t>(removedHead_));
        removedHead_ = 0;
    }
    removedSplashIndexes.push_back(index);
    if (IsSplashRunning(index)) {
        Slot& slot = splashPool[static_cast<size_t>(index)];
        slot.running = false;
        slot.routine = Coroutine();
        --runningCount_;
    }
}

void Splasher::OnDisable() {
    // Deactivating the object ends the routines anyway; disabling only the component must too.
    StopAllCoroutines();
}

Routine Splasher::SplashLoop(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject) {
    // An object that never went live gets no disable hook to stop its splashes: if it is
    // destroyed meanwhile, the end leaves it alone instead of calling into freed memory.
    auto* asObject = dynamic_cast<Object*>(splashObject);
    const Ref<Object> life(asObject);
    lerper->SplashStartEvent().Invoke();
    lerper->OnSplashStart();
    // t comes from the time passed before the current frame, so the first step delivers 0.
    float passed = 0.0f;
    for (;;) {
        const float duration = lerper->Duratrion();
        // No length: the end value at once, and the end steps a frame later like any splash.
        const float t = duration > 0.0f ? passed / duration : 1.0f;
        passed = std::clamp(passed + Time::DeltaTime(), 0.0f, std::max(duration, 0.0f));
        lerper->SplashLoopEvent().Invoke(t);
        lerper->OnSplashLoop(t);
        co_await NextFrame();
        if (t >= 1.0f) break;
    }
    const int index = lerper->SplashIndex();
    RemoveLoop(index);
    lerper->SplashEndEvent().Invoke();
    if (!asObject || life) {
        splashObject->RemoveSplash(index);
        splashObject->OnSplashEnds();
    }
    lerper->OnSplashEnd();
}

}  // namespace furrow::Tamarind::Splash
