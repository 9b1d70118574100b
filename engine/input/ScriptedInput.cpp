/*
 * Plays a JSON timeline of pointer and key events into an InputSystem. FromText checks the whole
 * timeline up front and throws TimelineError naming the event at fault, so Feed can trust the
 * order and ranges. Feed is then called with the current time, sends what has become due and keeps
 * its place, the last pointer position and any running glide between calls.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/BoundedRead.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace furrow {

namespace {
// Far beyond any hand-written or recorded timeline.
constexpr std::size_t kMaxTimelineBytes = 16u * 1024u * 1024u;
// Positions are in the 540 x 960 logical screen; this leaves room for drags far off it.
constexpr double kMaxCoordinate = 1e6;
// Times and glide lengths: far beyond any run the command line allows.
constexpr double kMaxSeconds = 1e9;
}  // namespace

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> text = ReadBounded(file, kMaxTimelineBytes, error);
    if (!text) throw TimelineError(file.string() + ": " + (error == "cannot open the file" ? "cannot open the input timeline" : error));
    return FromText(*text, file.string());
}

// The shown text only labels error messages; FromFile passes the path.
ScriptedInput ScriptedInput::FromText(const std::string& text, const std::string& shown) {
    using json = nlohmann::json;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // parse_error, and out_of_range for a number too large for a double.
        throw TimelineError(shown + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw TimelineError(shown + ": expected {\"events\": [...]}");
    ScriptedInput out;
    // Lower than any accepted time, so the first event passes the order check.
    double last = -1e300;
    const json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        std::string where = shown + ": event " + std::to_string(i);
        // Always throws, so the code after a failed check can rely on the condition it tested.
        auto fail = [&](const std::string& why) { throw TimelineError(where + ": " + why); };
        if (!e.is_object()) fail("expected an object");
        // Unknown fields are refused so that a misspelled "over" stops the load instead of
        // silently turning a glide into a jump. Known fields that an event's type doesn't use,
        // such as "x" on a key event, are ignored.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "t" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "key" &&
                it.key() != "over")
                fail("unknown field '" + it.key() + "'");
        // An overflowing literal (1e999) parses as infinity; none of these may be one.
        auto finite = [&](const char* key, double limit) {
            const double v = e[key].get<double>();
            if (!std::isfinite(v) || std::fabs(v) > limit)
                fail(std::string("\"") + key + "\" is out of range");
        };
        // The type test comes first because get<double>() throws a JSON exception, not a
        // TimelineError, on a value such as a string.
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) fail("needs a time \"t\" >= 0");
        finite("t", kMaxSeconds);
        if (!e.contains("type") || !e["type"].is_string()) fail("needs a \"type\"");
        Event ev;
        ev.t = e["t"].get<double>();
        // Equal times are allowed and keep their order in the list.
        if (ev.t < last) fail("events must be in time order");
        last = ev.t;
        std::string type = e["type"].get<std::string>();
        if (type == "down") ev.type = Event::Type::Down;
        else if (type == "move") ev.type = Event::Type::Move;
        else if (type == "up") ev.type = Event::Type::Up;
        else if (type == "key") ev.type = Event::Type::Key;
        else fail("unknown type '" + type + "'");
        if (ev.type == Event::Type::Key) {
            if (!e.contains("key") || !e["key"].is_string()) fail("a key event needs a \"key\"");
            ev.key = KeyCodeFromName(e["key"].get<std::string>());
            if (ev.key == KeyCode::None) fail("unknown key '" + e["key"].get<std::string>() + "'");
        } else {
            if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number())
                fail("a pointer event needs \"x\" and \"y\"");
            finite("x", kMaxCoordinate);
            finite("y", kMaxCoordinate);
            ev.position = Vector2(e["x"].get<float>(), e["y"].get<float>());
        }
        if (e.contains("over")) {
            if (ev.type != Event::Type::Move) fail("only a move can glide (\"over\")");
            if (!e["over"].is_number() || e["over"].get<double>() < 0) fail("\"over\" must be a number >= 0");
            finite("over", kMaxSeconds);
            // Left out or zero, the move is a jump.
            ev.over = e["over"].get<double>();
        }
        out.events_.push_back(ev);
    }
    return out;
}

namespace {
// Timelines are written for the 540 × 960 logical screen; a window of another size scales them.
Vector2 ToScreen(Vector2 logical) {
    // On a 1080 x 1920 window the logical point (270, 480) becomes (540, 960).
    return Vector2(logical.x * static_cast<float>(Screen::Width()) / 540.0f,
                   logical.y * static_cast<float>(Screen::Height()) / 960.0f);
}
}  // namespace

// Loops until nothing more is due, so a late call delivers several events at once, in order. The
// times passed as now should not run backwards, because sent events are not replayed.
void ScriptedInput::Feed(InputSystem& input, double now) {
    for (;;) {
        if (gliding_) {
            double span = glideEnd_ - glideStart_;
            // A glide from x = 100 to x = 300 that starts at 2.0 and lasts 0.5 gives k = 0.5 at
            // 2.25, so x = 200. The clamp makes the last step land exactly at k = 1, and the span
            // test avoids a division by zero when adding a tiny "over" to a large time is lost to
            // rounding.
            double k = span <= 0 ? 1.0 : std::clamp((now - glideStart_) / span, 0.0, 1.0);
            pointer_ = glideFrom_ + (glideTo_ - glideFrom_) * static_cast<float>(k);
            input.PointerMove(ToScreen(pointer_));
            if (k < 1.0) return;  // the glide goes on; later events wait for it
            gliding_ = false;
        }
        // The small tolerance lets an event fire on the intended frame when summed frame times
        // fall just short of its time.
        if (next_ >= events_.size() || events_[next_].t > now + 1e-9) return;
        const Event& e = events_[next_++];
        switch (e.type) {
            case Event::Type::Down:
                pointer_ = e.position;
                input.PointerDown(ToScreen(e.position));
                break;
            case Event::Type::Up:
                pointer_ = e.position;
                input.PointerUp(ToScreen(e.position));
                break;
            case Event::Type::Move:
                // Only sets the glide up; the next pass of the loop sends its first position
                // within this same call.
                if (e.over > 0) {
                    gliding_ = true;
                    // Timed from the event, not from now, so a late frame doesn't delay the end.
                    // If an earlier glide held this one back, it starts partway along.
                    glideStart_ = e.t;
                    glideEnd_ = e.t + e.over;
                    // Starts wherever the previous event or glide left the pointer, in logical
                    // coordinates.
                    glideFrom_ = pointer_;
                    glideTo_ = e.position;
                } else {
                    pointer_ = e.position;
                    input.PointerMove(ToScreen(e.position));
                }
                break;
            case Event::Type::Key:
                // Both go into the same frame's queue, so a scripted key is a tap: if it wasn't
                // already down, it reads as down, held and up for one frame.
                input.KeyDown(e.key);
                input.KeyUp(e.key);
                break;
        }
    }
}

}  // namespace furrow
