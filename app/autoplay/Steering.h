#pragma once
// Turns "be at that point" into where to push: along a route around the obstacles, slowing
// down for a stop, and noticing when pushing gets the vehicle nowhere (a fence corner, a
// rock, a tree), in which case it backs off at an angle for a moment and plans again.
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "app/autoplay/Navigator.h"

namespace furrow::autoplay {

// How to hold the finger: a ground direction and a share of full speed; no hold lifts it.
struct Drive {
    bool hold = false;
    Vector2 direction{0.0f};
    float strength = 0;
};

class Steering {
public:
    struct Settings {
        float clearance = 1.2f;       // kept from obstacles
        float cornerReach = 0.9f;     // a route corner counts as passed this close
        float stopRadius = 0.6f;      // a stop is made this close
        float slowRadius = 2.5f;      // approaching a stop slows down inside this
        double stuckAfter = 2.0;      // seconds of pushing ...
        float stuckDistance = 0.6f;   // ... that moved it less than this
        double backOffFor = 0.8;      // seconds the unsticking lasts
    };

    explicit Steering(uint32_t seed) : Steering(seed, Settings{}) {}
    Steering(uint32_t seed, const Settings& settings);

    void SetObstacles(const std::vector<Obstacle>& obstacles) { navigator_.SetObstacles(obstacles); }
    const Navigator& Navigation() const { return navigator_; }

    // Every frame: towards `target` from `position` (the vehicle's best known place). With
    // `stop`, the finger lifts once there; else it drives through at full speed.
    Drive Towards(Vector2 position, Vector2 target, bool stop, double now);
    // Forgets the route (a new goal, or the finger lifted by the bot itself).
    void Reset();

    // At each look at the game: where the vehicle really is, and whether the finger pushed.
    void Watch(Vector2 position, bool pushing, double now);
    bool Unsticking(double now) const { return now < unstickUntil_; }
    int TimesStuck() const { return timesStuck_; }

private:
    Settings settings_;
    Navigator navigator_;
    std::mt19937 random_;
    std::vector<Vector2> route_;
    Vector2 routeTarget_{0.0f};
    bool hasRoute_ = false;
    Vector2 lastDirection_{0.0f, 1.0f};
    struct Seen {
        double time;
        Vector2 position;
    };
    std::deque<Seen> pushed_;  // the recent looks taken while pushing, oldest first
    double unstickUntil_ = -1;
    Vector2 unstickDirection_{0.0f};
    int timesStuck_ = 0;
};

}  // namespace furrow::autoplay
