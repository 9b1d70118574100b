#pragma once
// Two channels: the game's debug log (the few fixed lines players' builds print) and the
// engine's diagnostics (content errors, faults caught in hooks). Tests capture either one
// to assert exact lines without the other's noise.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow::log {

enum class Channel { Game, Engine };
enum class Level { Info, Warning, Error };

// The default sink escapes control bytes and cuts lines longer than this.
inline constexpr std::size_t kLogLineMax = 1000;

using Sink = std::function<void(Channel, Level, std::string_view)>;

// Replaces the sink; returns the previous one. The default sink writes to stderr, game
// info lines to stdout.
Sink SetSink(Sink sink);

void Write(Channel channel, Level level, std::string_view text);

inline void Info(std::string_view text) { Write(Channel::Game, Level::Info, text); }
inline void Error(std::string_view text) { Write(Channel::Game, Level::Error, text); }
inline void EngineInfo(std::string_view text) { Write(Channel::Engine, Level::Info, text); }
inline void EngineWarning(std::string_view text) { Write(Channel::Engine, Level::Warning, text); }
inline void EngineError(std::string_view text) { Write(Channel::Engine, Level::Error, text); }

// Captures everything written while alive, restoring the previous sink afterwards.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    struct Line {
        Channel channel;
        Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines on a channel that equal text exactly.
    int Count(Channel channel, std::string_view text) const;
    bool Contains(std::string_view fragment) const;

private:
    std::vector<Line> lines_;
    Sink previous_;
};

}  // namespace furrow::log
