/*
 * Steers in two halves that share the last direction pushed. Towards plans a route, drops the
 * corners already dealt with and gives the push for this frame. Watch looks back over recent
 * positions and, when pushing has not moved the vehicle, sets a back-off that Towards obeys until
 * it runs out.
 */
#include "app/autoplay/Steering.h"

#include <algorithm>
#include <cmath>

namespace furrow::autoplay {

namespace {

float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

Vector2 Rotated(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Steering::Steering(uint32_t seed, const Settings& settings)
    : settings_(settings), navigator_(settings.clearance), random_(seed) {}

void Steering::Reset() {
    hasRoute_ = false;
    route_.clear();
}

Drive Steering::Towards(Vector2 position, Vector2 target, bool stop, double now) {
    if (Unsticking(now)) return {true, unstickDirection_, 1.0f};
    // Small shifts of the target keep the route; a move of more than 0.05 plans it anew.
    if (!hasRoute_ || Length(target - routeTarget_) > 0.05f) {
        route_ = navigator_.Route(position, target);
        routeTarget_ = target;
        hasRoute_ = true;
    }
    // Past a corner, or with the rest of the way already clear: on to the next.
    while (route_.size() > 1 &&
           (Length(route_.front() - position) < settings_.cornerReach || navigator_.Clear(position, route_[1])))
        route_.erase(route_.begin());
    const Vector2 to = route_.front() - position;
    const float distance = Length(to);
    const bool last = route_.size() == 1;
    if (last && stop && distance < settings_.stopRadius) return {};
    // Dividing by so small a distance would give no usable direction, so the last one stands in.
    if (distance < 1e-4f) return {true, lastDirection_, stop ? 0.0f : 1.0f};
    lastDirection_ = to / distance;
    float strength = 1.0f;
    // With the default slowRadius of 2.5, a distance of 1.0 gives 0.4; the floor of 0.25 keeps the
    // vehicle from creeping.
    if (last && stop) strength = std::clamp(distance / settings_.slowRadius, 0.25f, 1.0f);
    return {true, lastDirection_, strength};
}

void Steering::Watch(Vector2 position, bool pushing, double now) {
    if (!pushing || Unsticking(now)) {
        pushed_.clear();
        return;
    }
    pushed_.push_back({now, position});
    // The loop below leaves at the front the newest look that is at least this old, so the
    // distance is measured over about stuckAfter seconds.
    const double window = settings_.stuckAfter - 1e-6;
    while (pushed_.size() > 1 && now - pushed_[1].time >= window) pushed_.pop_front();
    if (now - pushed_.front().time < window) return;
    if (Length(position - pushed_.front().position) >= settings_.stuckDistance) return;
    // Stuck: back away from where it was pushing, turned by 30 to 80 degrees to one side
    // (chosen by the seeded draw), then plan the way again.
    ++timesStuck_;
    // The remainder, 0 to 50, sets the angle and bit 16 the side, so one draw serves both.
    const uint32_t draw = random_();
    const float degrees = 30.0f + static_cast<float>(draw % 51u);
    const float sign = (draw >> 16) & 1u ? 1.0f : -1.0f;
    unstickDirection_ = Rotated(-lastDirection_, sign * degrees * 3.14159265f / 180.0f);
    unstickUntil_ = now + settings_.backOffFor;
    pushed_.clear();
    Reset();
}

}  // namespace furrow::autoplay
