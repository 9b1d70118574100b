#pragma once
// Ways around what is in the way: the obstacles grown by the vehicle's clearance, and the
// shortest way from one point to another through their corners (a visibility graph). The
// corner-to-corner sight lines are worked out once per set of obstacles; a way that is free
// in a straight line costs one test per obstacle.
#include <vector>

#include "app/autoplay/Obstacle.h"

namespace furrow::autoplay {

class Navigator {
public:
    explicit Navigator(float clearance = 1.2f) : clearance_(clearance) {}

    // Rebuilds only when the obstacles changed.
    void SetObstacles(const std::vector<Obstacle>& obstacles);

    // The points to drive through from `from`, ending with `to`. An obstacle whose grown
    // outline holds either end is ignored (the vehicle brushing a fence may still leave it;
    // a target beside one is still reached). With no way around, the straight line.
    std::vector<Vector2> Route(Vector2 from, Vector2 to) const;
    bool Clear(Vector2 from, Vector2 to) const;

private:
    bool Blocked(Vector2 a, Vector2 b, const std::vector<bool>& ignored) const;
    std::vector<bool> IgnoredFor(Vector2 from, Vector2 to) const;

    float clearance_;
    std::vector<Obstacle> obstacles_;
    std::vector<Outline> grown_;
    std::vector<Vector2> corners_;
    std::vector<std::vector<float>> sight_;  // distance between two corners that see each other, else < 0
};

}  // namespace furrow::autoplay
