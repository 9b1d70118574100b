#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

namespace furrow {

ScriptedInput ScriptedInput::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TimelineError(file.string() + ": cannot open the input timeline");
    std::stringstream s;
    s << in.rdbuf();
    return FromText(s.str(), file.string());
}

ScriptedInput ScriptedInput::FromText(const std::string& text, const std::string& shown) {
    using json = nlohmann::json;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw TimelineError(shown + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
        throw TimelineError(shown + ": expected {\"events\": [...]}");
    ScriptedInput out;
    double last = -1e300;
    const json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const json& e = events[i];
        std::string where = shown + ": event " + std::to_string(i);
        auto fail = [&](const std::string& why) { throw TimelineError(where + ": " + why); };
        if (!e.is_object()) fail("expected an object");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "t" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "key" &&
                it.key() != "over")
                fail("unknown field '" + it.key() + "'");
        if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) fail("needs a time \"t\" >= 0");
        if (!e.contains("type") || !e["type"].is_string()) fail("needs a \"type\"");
        Event ev;
        ev.t = e["t"].get<double>();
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
            ev.position = Vector2(e["x"].get<float>(), e["y"].get<float>());
        }
        if (e.contains("over")) {
            if (ev.type != Event::Type::Move) fail("only a move can glide (\"over\")");
            if (!e["over"].is_number() || e["over"].get<double>() < 0) fail("\"over\" must be a number >= 0");
            ev.over = e["over"].get<double>();
        }
        out.events_.push_back(ev);
    }
    return out;
}

namespace {
// Timelines are written for the 540 × 960 logical screen; a window of another size scales them.
Vector2 ToScreen(Vector2 logical) {
    return Vector2(logical.x * static_cast<float>(Screen::Width()) / 540.0f,
                   logical.y * static_cast<float>(Screen::Height()) / 960.0f);
}
}  // namespace

void ScriptedInput::Feed(InputSystem& input, double now) {
    for (;;) {
        if (gliding_) {
            double span = glideEnd_ - glideStart_;
            double k = span <= 0 ? 1.0 : std::clamp((now - glideStart_) / span, 0.0, 1.0);
            pointer_ = glideFrom_ + (glideTo_ - glideFrom_) * static_cast<float>(k);
            input.PointerMove(ToScreen(pointer_));
            if (k < 1.0) return;  // the glide goes on; later events wait for it
            gliding_ = false;
        }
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
                if (e.over > 0) {
                    gliding_ = true;
                    glideStart_ = e.t;
                    glideEnd_ = e.t + e.over;
                    glideFrom_ = pointer_;
                    glideTo_ = e.position;
                } else {
                    pointer_ = e.position;
                    input.PointerMove(ToScreen(e.position));
                }
                break;
            case Event::Type::Key:
                input.KeyDown(e.key);
                input.KeyUp(e.key);
                break;
        }
    }
}

}  // namespace furrow
