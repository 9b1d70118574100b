#pragma once
// Drives a station from a trigger volume: it decides which colliders count, waits the
// activation time and runs the station's action as a routine, one routine per visitor.
// `StationActivator_Base<>` is the untyped base; `StationActivator_Base<T>` keeps the
// routines by visitor.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Routine.h"
#include "game/core/SimpleTrigger.h"
#include "game/stations/StationVisual.h"
#include "game/stations/Station_Base.h"

namespace furrow {

template <class... T>
class StationActivator_Base;

template <>
class StationActivator_Base<> : public Component {
public:
    virtual void OnEnterTrigger(Collider* other) = 0;
    virtual void OnExitTrigger(Collider* other) = 0;
    // Waits one frame and ends.
    virtual Routine StationAction();

    void OnEnable() override;
    void OnDisable() override;
    // Attaches the visual to the station's callbacks and copies the activation time.
    // Subclasses that extend it run this first.
    void Start() override;

    // Visitors accepted and not yet gone.
    virtual int VisitorCount() const { return 0; }

    // Whether the layer's bit is set in the mask (any of the 32 layers).
    static bool IsInLayerMask(LayerMask mask, int layer);

    // Editor values.
    Ref<SimpleTrigger> simpleTrigger;
    Ref<Station_Base<>> station;
    Ref<StationVisual> stationVisual;

protected:
    WaitForSeconds waitForActivationTime{0.0f};
    WaitForSeconds waitForRepeatTime{0.0f};
    float activationTime = 0.0f;
    float repeatActionTime = 0.0f;

private:
    // The trigger subscribed to, so that the disable step leaves the same one.
    Ref<SimpleTrigger> subscribedTrigger_;
};

template <class T>
class StationActivator_Base<T> : public StationActivator_Base<> {
public:
    using StationActivator_Base<>::StationAction;
    // Waits one frame and ends.
    virtual Routine StationAction(T /*value*/) { co_await NextFrame(); }

    int VisitorCount() const override { return static_cast<int>(stationCoroutines.size()); }

protected:
    using Entry = std::pair<T, Coroutine>;

    Entry* FindEntry(const T& visitor) {
        auto it = std::find_if(stationCoroutines.begin(), stationCoroutines.end(),
                               [&](const Entry& e) { return e.first == visitor; });
        return it == stationCoroutines.end() ? nullptr : &*it;
    }
    void EraseEntry(const T& visitor) {
        std::erase_if(stationCoroutines, [&](const Entry& e) { return e.first == visitor; });
    }
    // Drops the visitors `present` no longer holds for, stopping their routines: their exit can
    // no longer be recognised.
    template <class Present>
    void ForgetVisitors(Present present) {
        std::erase_if(stationCoroutines, [&](const Entry& e) {
            if (present(e.first)) return false;
            StopCoroutine(e.second);
            return true;
        });
    }

    // Visitor to its routine, in the order visitors were accepted. An entry stays after its
    // routine ended, until the visitor leaves.
    std::vector<Entry> stationCoroutines;
};

}  // namespace furrow
