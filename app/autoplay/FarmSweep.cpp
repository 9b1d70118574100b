#include "app/autoplay/FarmSweep.h"

#include <algorithm>
#include <cmath>

namespace furrow::autoplay {

void FarmSweep::Start(const FarmView& farm, Vector2 from, float toolWidth) {
    farm_ = farm.name;
    Vector2 lo, hi;
    if (farm.area) {
        lo = farm.area->first;
        hi = farm.area->second;
    } else {
        const float half = std::max(farm.radius * 0.6f, toolWidth * 0.5f);
        lo = farm.center - Vector2(half);
        hi = farm.center + Vector2(half);
    }
    ends_[0] = lo.x - kEndMargin;
    ends_[1] = hi.x + kEndMargin;
    const float span = std::max(hi.y - lo.y, 0.0f);
    const int count = std::max(1, static_cast<int>(std::ceil(span / std::max(toolWidth, 0.1f) - 1e-4f)));
    rows_.clear();
    for (int i = 0; i < count; ++i)
        rows_.push_back(count == 1 ? (lo.y + hi.y) * 0.5f
                                   : lo.y + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    // The nearest corner: the nearer end row, joined at the nearer end.
    const bool fromTop = std::abs(from.y - rows_.back()) < std::abs(from.y - rows_.front());
    row_ = fromTop ? count - 1 : 0;
    step_ = fromTop ? -1 : 1;
    side_ = std::abs(from.x - ends_[1]) < std::abs(from.x - ends_[0]) ? 1 : 0;
    crossing_ = false;
    from_ = from;
}

Vector2 FarmSweep::Current() const {
    if (rows_.empty()) return from_;
    return {ends_[crossing_ ? 1 - side_ : side_], rows_[static_cast<size_t>(row_)]};
}

void FarmSweep::Advance() {
    from_ = Current();
    if (!crossing_) {
        crossing_ = true;
        return;
    }
    // Across: join the next row at this end.
    crossing_ = false;
    side_ = 1 - side_;
    if (rows_.size() > 1) {
        if (row_ + step_ < 0 || row_ + step_ >= static_cast<int>(rows_.size())) step_ = -step_;
        row_ += step_;
    }
}

Vector2 FarmSweep::Next(Vector2 position) {
    if (rows_.empty()) return position;
    // A couple of passes at most per call: a short join can be reached at once.
    for (int i = 0; i < 2; ++i) {
        const Vector2 target = Current();
        const Vector2 to = target - position;
        const float distance = std::sqrt(Dot(to, to));
        Vector2 way = target - from_;
        const float wayLength = std::sqrt(Dot(way, way));
        bool reached = distance < 0.7f;
        if (!reached && wayLength > 1e-3f) {
            way /= wayLength;
            // Past the point along the way it is approached, and close to its line.
            const float along = -Dot(to, way);
            const float aside = std::abs(to.x * way.y - to.y * way.x);
            reached = along > 0.0f && aside < 1.2f;
        }
        if (!reached) return target;
        Advance();
    }
    return Current();
}

}  // namespace furrow::autoplay
