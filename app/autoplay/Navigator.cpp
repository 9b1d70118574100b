/*
 * Plans in two stages: SetObstacles prepares grown outlines, usable corners and the distances
 * between corners in sight of each other, and Route joins its two end points to that graph for a
 * single query. Route tries the straight line first and searches only when it is blocked. The
 * sight table is indexed by corner and the ignore flags by grown outline, so the stored lists must
 * be rebuilt together.
 */
#include "app/autoplay/Navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace furrow::autoplay {

namespace {

float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

}  // namespace

void Navigator::SetObstacles(const std::vector<Obstacle>& obstacles) {
    if (obstacles == obstacles_) return;
    obstacles_ = obstacles;
    grown_.clear();
    corners_.clear();
    // Every outline is grown first, since the loop below tests each corner against the whole set.
    for (const Obstacle& o : obstacles_) grown_.push_back(Grown(o.outline, clearance_));
    // Corners just outside the grown outlines, so that a way along an edge stays clear of it;
    // a corner inside another obstacle's outline is no way through.
    for (const Obstacle& o : obstacles_)
        for (Vector2 c : Grown(o.outline, clearance_ + 0.15f))
            if (std::none_of(grown_.begin(), grown_.end(), [&](const Outline& g) { return Inside(g, c); }))
                corners_.push_back(c);
    const std::vector<bool> none(grown_.size(), false);
    sight_.assign(corners_.size(), std::vector<float>(corners_.size(), -1.0f));
    for (size_t i = 0; i < corners_.size(); ++i)
        for (size_t j = i + 1; j < corners_.size(); ++j)
            if (!Blocked(corners_[i], corners_[j], none))
                sight_[i][j] = sight_[j][i] = Length(corners_[j] - corners_[i]);
}

bool Navigator::Blocked(Vector2 a, Vector2 b, const std::vector<bool>& ignored) const {
    for (size_t i = 0; i < grown_.size(); ++i)
        if (!ignored[i] && Crosses(grown_[i], a, b)) return true;
    return false;
}

std::vector<bool> Navigator::IgnoredFor(Vector2 from, Vector2 to) const {
    std::vector<bool> ignored(grown_.size(), false);
    for (size_t i = 0; i < grown_.size(); ++i) ignored[i] = Inside(grown_[i], from) || Inside(grown_[i], to);
    return ignored;
}

bool Navigator::Clear(Vector2 from, Vector2 to) const { return !Blocked(from, to, IgnoredFor(from, to)); }

std::vector<Vector2> Navigator::Route(Vector2 from, Vector2 to) const {
    const std::vector<bool> ignored = IgnoredFor(from, to);
    if (!Blocked(from, to, ignored)) return {to};
    // Dijkstra over the corners; node n is `from`, n + 1 is `to`.
    const size_t n = corners_.size();
    auto point = [&](size_t i) { return i < n ? corners_[i] : (i == n ? from : to); };
    auto edge = [&](size_t i, size_t j) -> float {
        // The table was built with no obstacle ignored, so an outline holding an end is passed
        // through only on legs that touch `from` or `to`.
        if (i < n && j < n) return sight_[i][j];
        const Vector2 a = point(i), b = point(j);
        return Blocked(a, b, ignored) ? -1.0f : Length(b - a);
    };
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> dist(n + 2, inf);
    std::vector<size_t> prev(n + 2, n + 2);
    std::vector<bool> done(n + 2, false);
    dist[n] = 0;
    for (;;) {
        size_t u = n + 2;
        for (size_t i = 0; i < n + 2; ++i)
            if (!done[i] && dist[i] < inf && (u == n + 2 || dist[i] < dist[u])) u = i;
        // Either nothing reachable is left, or `to` is the nearest open node and its distance is
        // final, as no usable leg has a negative length.
        if (u == n + 2 || u == n + 1) break;
        done[u] = true;
        for (size_t v = 0; v < n + 2; ++v) {
            if (done[v] || v == n) continue;
            const float w = edge(u, v);
            // A negative weight marks a pair without sight of each other, not a cheap leg.
            if (w >= 0 && dist[u] + w < dist[v]) {
                dist[v] = dist[u] + w;
                prev[v] = u;
            }
        }
    }
    if (dist[n + 1] == inf) return {to};
    std::vector<Vector2> route;
    // Walks back from `to` and leaves `from` out, so a way round one corner c gives {c, to} after
    // the reversal.
    for (size_t i = n + 1; i != n; i = prev[i]) route.push_back(point(i));
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace furrow::autoplay
