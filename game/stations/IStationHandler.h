#pragma once
// Something a station may run its routine on instead of on itself (a worker, the upgrade
// manager): the handler owns the routine, so it ends with the handler.
#include <functional>

#include "engine/time/Routine.h"

namespace furrow {

class IStationHandler {
public:
    virtual ~IStationHandler() = default;

    virtual const Coroutine& StationCoroutine() const = 0;
    virtual void SetStationCoroutine(Coroutine routine) = 0;
    // Starts the routine on the handler and keeps it in StationCoroutine.
    virtual void StartStationJob(Routine routine) = 0;
    // Stops the kept routine, if any, and forgets it.
    virtual void StopStationJob() = 0;
    // Run when the station's wait has elapsed.
    virtual const std::function<void()>& OnStationJob() const = 0;
};

}  // namespace furrow
