/*
 * Connects a trigger's enter and exit events to the subclass's handlers while the component is
 * enabled, and the station's callbacks to its visual once at start.
 */
#include "game/stations/StationActivator_Base.h"

namespace furrow {

Routine StationActivator_Base<>::StationAction() {
    co_await NextFrame();
}

void StationActivator_Base<>::OnEnable() {
    SimpleTrigger* trigger = simpleTrigger.Get();
    subscribedTrigger_ = trigger;
    if (!trigger) return;
    trigger->onTriggerEnterEvent.Add(this, &StationActivator_Base<>::OnEnterTrigger);
    trigger->onTriggerExitEvent.Add(this, &StationActivator_Base<>::OnExitTrigger);
}

void StationActivator_Base<>::OnDisable() {
    SimpleTrigger* trigger = subscribedTrigger_.Get();
    // Cleared so that a second disable removes nothing; enabling again subscribes to whichever
    // trigger is set then.
    subscribedTrigger_ = nullptr;
    if (!trigger) return;
    trigger->onTriggerEnterEvent.Remove(this, &StationActivator_Base<>::OnEnterTrigger);
    trigger->onTriggerExitEvent.Remove(this, &StationActivator_Base<>::OnExitTrigger);
}

void StationActivator_Base<>::Start() {
    Station_Base<>* s = station.Get();
    if (!s) return;
    if (StationVisual* visual = stationVisual.Get()) {
        s->OnStart.Add(visual, &StationVisual::OnStart);
        s->OnEnterStation.Add(visual, &StationVisual::OnEnterStation);
        s->OnExitStation.Add(visual, &StationVisual::OnExitStation);
        s->OnStationStay.Add(visual, &StationVisual::OnStayStation);
        s->AfterActivation.Add(visual, &StationVisual::AfterActivation);
    }
    // Copied once, so later changes to the station's value do not reach this activator. Without a
    // station it stays 0.
    activationTime = s->ActivationTime();
}

// The range is tested before the shift, as shifting a 32-bit value by a negative amount or by 32
// is undefined. Layer 3 tests bit value 8.
bool StationActivator_Base<>::IsInLayerMask(LayerMask mask, int layer) {
    // The bit, not the sign: layer 31's bit makes the masked value negative as a signed int.
    return layer >= 0 && layer < 32 && (mask.value & (1u << layer)) != 0u;
}

}  // namespace furrow
