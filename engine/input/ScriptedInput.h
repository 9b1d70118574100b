#pragma once
// A timeline of pointer and key events in game time, replayed into the input system:
//   {"events": [{"t": seconds, "type": "down"|"move"|"up"|"key", "x": px, "y": px,
//                "key": "Space", "over": seconds}]}
// Positions are in the 540 × 960 logical screen, origin bottom left. A "move" with "over"
// glides linearly from where the pointer was to (x, y). A "key" event is a
// tap: the key goes down and up within one frame.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace furrow {

class InputSystem;

class TimelineError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ScriptedInput {
public:
    struct Event {
        double t = 0;
        enum class Type { Down, Move, Up, Key } type = Type::Move;
        Vector2 position{0.0f};
        KeyCode key = KeyCode::None;
        double over = 0;
    };

    // Throws TimelineError with a one-line reason naming the event.
    static ScriptedInput FromFile(const std::filesystem::path& file);
    static ScriptedInput FromText(const std::string& text, const std::string& shownName);

    // Feeds every event due by game time `now` (and the glide in progress).
    void Feed(InputSystem& input, double now);
    bool Finished() const { return next_ >= events_.size() && !gliding_; }
    const std::vector<Event>& Events() const { return events_; }

private:
    std::vector<Event> events_;
    size_t next_ = 0;
    Vector2 pointer_{0.0f};
    bool gliding_ = false;
    double glideStart_ = 0, glideEnd_ = 0;
    Vector2 glideFrom_{0.0f}, glideTo_{0.0f};
};

}  // namespace furrow
