#pragma once
// A player's drive along waypoints, as an input timeline: tap the start panel, put a finger
// down, then aim the drag at each waypoint in turn for as long as the tractor takes to get
// there at full speed, and lift the finger at the last one (the tractor stops there). The same
// drag as SerpentineTimeline's: the origin follows the finger beyond the drag radius.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace furrow::testing {

struct DrivePlan {
    std::string timeline;
    double arrival = 0.0;  // game seconds at the last waypoint
};

inline DrivePlan DriveTimeline(const std::vector<std::pair<double, double>>& waypoints,
                               double speed = 7.5) {
    nlohmann::json events = nlohmann::json::array();
    auto add = [&](double t, const char* type, int x, int y) {
        events.push_back({{"t", t}, {"type", type}, {"x", x}, {"y", y}});
    };
    add(4.2, "down", 270, 380);  // the start panel, once the level is in
    add(4.25, "up", 270, 380);
    double ox = 270, oy = 300;
    const double radius = 0.05 * 960, reach = 60;
    add(4.5, "down", static_cast<int>(ox), static_cast<int>(oy));
    double t = 4.55, x = 0.0, z = -6.0;  // the tractor's start
    int px = static_cast<int>(ox), py = static_cast<int>(oy);
    for (const auto& [toX, toZ] : waypoints) {
        const double dx = toX - x, dz = toZ - z, d = std::hypot(dx, dz);
        px = static_cast<int>(std::round(ox + dx / d * reach));
        py = static_cast<int>(std::round(oy + dz / d * reach));
        add(t, "move", px, py);
        const double fx = ox - px, fy = oy - py, pull = std::hypot(fx, fy);
        if (pull > radius) {
            ox = px + fx / pull * radius;
            oy = py + fy / pull * radius;
        }
        t += d / speed;
        x = toX;
        z = toZ;
    }
    add(t, "up", px, py);
    return {nlohmann::json{{"events", events}}.dump(), t};
}

// Around the wheat field's east side and up to the carrot farm's pay spot.
inline DrivePlan DriveToCarrotPad() { return DriveTimeline({{7.5, 0.0}, {7.5, 14.0}, {2.5, 14.0}}); }

}  // namespace furrow::testing
