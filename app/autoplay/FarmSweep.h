#pragma once
// A farm worked in rows across it, one tool width apart, each driven end to end and the next
// one joined at the same end (a serpentine), back and forth over the farm for as long as the
// work lasts. Closed loop: the point to drive to is chosen from where the vehicle really is.
#include <string>
#include <vector>

#include "app/autoplay/PlayerView.h"

namespace furrow::autoplay {

class FarmSweep {
public:
    // How far past the outer plants each row runs, so that a tool behind the vehicle still
    // reaches them.
    static constexpr float kEndMargin = 0.9f;

    // Lays out the rows over the farm's plants (or around its centre before they show) and
    // starts at the corner nearest `from`.
    void Start(const FarmView& farm, Vector2 from, float toolWidth);
    bool Started() const { return !rows_.empty(); }
    const std::string& FarmName() const { return farm_; }

    // The point to drive to now, passing on to the next once `position` has reached this one
    // (or gone past it along the way it was approached).
    Vector2 Next(Vector2 position);
    Vector2 Current() const;
    int Row() const { return row_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    void Advance();

    std::string farm_;
    std::vector<float> rows_;  // z of each row
    float ends_[2] = {0, 0};   // x of the row's two ends
    int row_ = 0, step_ = 1, side_ = 0;
    bool crossing_ = false;  // driving along the row (else joining it at side_)
    Vector2 from_{0.0f};     // the previous point reached
};

}  // namespace furrow::autoplay
