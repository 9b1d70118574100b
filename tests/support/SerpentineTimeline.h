#pragma once
// A player's serpentine over the first farm, as an input timeline: tap the start panel, then
// rows along x one tool width apart, up the farm and back down again, for `seconds` of game
// time. Directions are held as drags from one touch point; each leg lasts its length at the
// speed the tractor drives there, plus a little for the turn. Shared by the scenario tests and the
// benchmarks.
//
// With `thenTo` (a ground point x, z), the sweep stops at the first leg after `seconds`, one
// more leg heads for that point and the finger lifts on arrival.
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace furrow::testing {

inline std::string SerpentineTimeline(double seconds = 200.0,
                                      std::optional<std::pair<double, double>> thenTo = {}) {
    nlohmann::json events = nlohmann::json::array();
    auto add = [&](double t, const char* type, int x, int y, double over = 0) {
        nlohmann::json e = {{"t", t}, {"type", type}, {"x", x}, {"y", y}};
        if (over > 0) e["over"] = over;
        events.push_back(e);
    };
    add(4.2, "down", 270, 380);  // the start panel, once the level is in
    add(4.25, "up", 270, 380);
    // The drag's origin follows the finger once it is further than the drag radius (5 % of
    // the 960-pixel screen height), so each new direction is aimed from where it went.
    double ox = 270, oy = 300;
    const double radius = 0.05 * 960, reach = 60;
    add(4.5, "down", static_cast<int>(ox), static_cast<int>(oy));
    // Full speed outside the farm, half while working it.
    const double speed = 7.5, turn = 0.05, rowEnd = 5.0;
    auto onFarm = [](double px, double pz) { return std::abs(px) < 6.5 && pz > 1.0 && pz < 11.0; };
    double t = 4.55, x = 0.0, z = -6.0;  // the tractor's start
    auto leg = [&](double toX, double toZ) {
        const double dx = toX - x, dz = toZ - z, d = std::hypot(dx, dz);
        const double px = std::round(ox + dx / d * reach), py = std::round(oy + dz / d * reach);
        add(t, "move", static_cast<int>(px),
            static_cast<int>(py));  // a jump: no path to drag the origin along
        const double fx = ox - px, fy = oy - py, pull = std::hypot(fx, fy);
        if (pull > radius) {
            ox = px + fx / pull * radius;
            oy = py + fy / pull * radius;
        }
        const int steps = 20;
        for (int i = 0; i < steps; ++i) {
            const double along = (i + 0.5) / steps;
            t += d / steps / (onFarm(x + dx * along, z + dz * along) ? speed / 2 : speed);
        }
        t += turn;
        x = toX;
        z = toZ;
    };
    const double rows[] = {2.2, 4.6, 7.0, 9.4, 7.0, 4.6};
    double side = -1.0;
    while (t < seconds)
        for (double row : rows) {
            leg(side * rowEnd, row);
            side = -side;
            if (thenTo && t >= seconds) break;
            leg(side * rowEnd, row);
            if (thenTo && t >= seconds) break;
        }
    if (thenTo) {
        leg(thenTo->first, thenTo->second);
        add(t, "up", static_cast<int>(ox), static_cast<int>(oy));
    }
    return nlohmann::json{{"events", events}}.dump();
}

}  // namespace furrow::testing
