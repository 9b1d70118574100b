#pragma once
// What both splash objects are: a component that keeps the indices of the splashes running on
// it and stops them all when it is disabled or destroyed. Base is the component class it is.
#include <algorithm>
#include <utility>
#include <vector>

#include "game/splash/ISplashObject.h"
#include "game/splash/Splasher.h"

namespace furrow {

template <class Base>
class SplashObjectBase : public Base, public Tamarind::Splash::ISplashObject {
public:
    Tamarind::Splash::Splasher* GetSplasher() const override { return splasher.Get(); }
    void SetSplasher(Tamarind::Splash::Splasher* value) override { splasher.Reset(value); }
    const std::vector<int>& SplashIndexes() const override { return splsahIndexes; }
    void SetSplashIndexes(std::vector<int> indexes) override { splsahIndexes = std::move(indexes); }
    void AddSplash(int index) override { splsahIndexes.push_back(index); }
    void RemoveSplash(int index) override {
        auto it = std::find(splsahIndexes.begin(), splsahIndexes.end(), index);
        if (it != splsahIndexes.end()) splsahIndexes.erase(it);
    }
    void StopSplash(int index) override {
        if (Tamarind::Splash::Splasher* s = splasher.Get()) s->StopSplash(index, this);
    }
    void StopAllSplashes() override {
        // Each stop takes its own entry out of the list: walk a copy, kept in a scratch list
        // that holds its capacity (a copy of its own when a stop comes back here).
        if (stopping_) {
            const std::vector<int> running = splsahIndexes;
            for (int index : running) StopSplash(index);
            return;
        }
        stopping_ = true;
        stopScratch_.assign(splsahIndexes.begin(), splsahIndexes.end());
        for (int index : stopScratch_) StopSplash(index);
        stopScratch_.clear();
        stopping_ = false;
    }

    void OnEnable() override {
        splsahIndexes.clear();
        // Room for a few flights at once, made with the carrier (its pool enables it first).
        splsahIndexes.reserve(4);
        stopScratch_.reserve(4);
    }
    void OnDisable() override { StopAllSplashes(); }
    void OnDestroy() override { StopAllSplashes(); }

protected:
    std::vector<int> splsahIndexes;
    Ref<Tamarind::Splash::Splasher> splasher;

private:
    std::vector<int> stopScratch_;
    bool stopping_ = false;
};

}  // namespace furrow
