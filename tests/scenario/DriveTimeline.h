#pragma once
// A player's drags for a scripted run: tap the start panel, then straight legs at full speed,
// each ending with the finger lifted so that the tractor rolls to a stop where the leg ends.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace furrow::testing {

class Drive {
public:
    Drive() {
        Add(4.2, "down", 270, 380);
        Add(4.25, "up", 270, 380);
    }
    // Drives from where the last leg ended to (x, z), starting at game time t.
    Drive& To(double t, double x, double z) {
        const double dx = x - x_, dz = z - z_, d = std::hypot(dx, dz);
        const double reach = 60, ox = 270, oy = 300;
        Add(t, "down", ox, oy);
        Add(t + 0.02, "move", ox + dx / d * reach, oy + dz / d * reach);
        // Full speed is 7.5 units a second once the tractor has picked up speed.
        Add(t + 0.02 + d / 7.5 + 0.25, "up", ox + dx / d * reach, oy + dz / d * reach);
        x_ = x;
        z_ = z;
        return *this;
    }
    std::string Json() const { return nlohmann::json{{"events", events_}}.dump(); }

private:
    void Add(double t, const char* type, double x, double y) {
        events_.push_back({{"t", t}, {"type", type}, {"x", std::lround(x)}, {"y", std::lround(y)}});
    }
    nlohmann::json events_ = nlohmann::json::array();
    double x_ = 0.0, z_ = -6.0;  // the tractor's start
};

}  // namespace furrow::testing
