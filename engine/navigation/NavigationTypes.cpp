/*
 * Describes the source and agent components to the content layer by pairing field names with
 * member pointers, so values can be reached by name. It has to run before anything looks these
 * types up.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"

namespace furrow {

void RegisterNavigationTypes() {
    // Makes repeated calls harmless: the flag is set before registering, so later calls return at
    // once.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEnum<NavMeshSource::Kind>(
        {{"Walkable", NavMeshSource::Kind::Walkable}, {"Obstacle", NavMeshSource::Kind::Obstacle}});
    // The strings are separate from the C++ names, so renaming a member leaves the registered name
    // as it was.
    RegisterComponent<NavMeshSource>("NavMeshSource")
        .Field("kind", &NavMeshSource::kind)
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size);
    RegisterComponent<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
}

}  // namespace furrow
