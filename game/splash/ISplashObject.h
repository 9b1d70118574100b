#pragma once
// The object a splash animates. It lists the indices of the splashes running on it, so that
// they can be stopped together, and hears when one of them ends.
#include <vector>

namespace furrow::Tamarind::Splash {

class Splasher;

class ISplashObject {
public:
    virtual ~ISplashObject() = default;

    virtual Splasher* GetSplasher() const = 0;
    virtual void SetSplasher(Splasher* splasher) = 0;
    virtual const std::vector<int>& SplashIndexes() const = 0;
    virtual void SetSplashIndexes(std::vector<int> indexes) = 0;
    virtual void AddSplash(int index) = 0;
    virtual void RemoveSplash(int index) = 0;
    virtual void StopSplash(int index) = 0;
    virtual void StopAllSplashes() = 0;
    // After a splash that ran to its end has left the list.
    virtual void OnSplashEnds() = 0;
};

}  // namespace furrow::Tamarind::Splash
