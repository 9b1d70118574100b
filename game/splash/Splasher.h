#pragma once
// Runs any number of splashes at once, each as a routine of this component driven by the
// scaled frame time. Indices are small integers; freed ones are handed out again first in,
// first out, so an index kept after its splash ended may name a later splash.
//
// Disabling or destroying the splasher stops every splash where it stands: no end callback,
// no OnSplashEnds, and the objects keep listing the indices until they stop them themselves.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/splash/ISplashLerper.h"
#include "game/splash/ISplashObject.h"

namespace furrow::Tamarind::Splash {

class Splasher : public Component {
public:
    // The splash's index. The first step runs inside this call. Returns -1, starting nothing,
    // while this splasher is not active and enabled (or without a lerper or an object).
    virtual int StartSplash(std::shared_ptr<ISplashLerper> splashLerper,
                            ISplashObject* splashObject);
    // In array order on the same object; the indices in the same order.
    virtual std::vector<int> StartSplash(
        const std::vector<std::shared_ptr<ISplashLerper>>& splashLerper,
        ISplashObject* splashObject);
    // Only when the splash runs and the object lists the index. The values stay where the
    // last step put them.
    virtual void StopSplash(int index, ISplashObject* splashObject);
    virtual void StopSplash(const std::vector<int>& indexes, ISplashObject* splashObject);

    bool IsSplashRunning(int index) const {
        return index >= 0 && static_cast<size_t>(index) < splashPool.size() &&
               splashPool[static_cast<size_t>(index)].running;
    }
    size_t RunningSplashCount() const { return runningCount_; }

    void OnDisable() override;

protected:
    virtual void RemoveLoop(int index);

private:
    Routine SplashLoop(std::shared_ptr<ISplashLerper> lerper, ISplashObject* splashObject);

    // By index; indices are dense (never above the most splashes run at once), and the slots
    // and the free queue keep their capacity, so a steady stream of splashes allocates nothing.
    struct Slot {
        Coroutine routine;
        bool running = false;
    };
    std::vector<Slot> splashPool;
    size_t runningCount_ = 0;
    // First in, first out: the live part starts at removedHead_.
    std::vector<int> removedSplashIndexes;
    size_t removedHead_ = 0;
    int currentSplashIndex = 0;
};

}  // namespace furrow::Tamarind::Splash
