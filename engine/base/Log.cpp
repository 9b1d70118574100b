/*
 * Passes every log line to one process-wide sink that can be swapped at run time. Write calls
 * whatever sink is current, and SetSink hands back the one it replaced, which Capture keeps and
 * reinstalls in its destructor. Nested captures must therefore end in reverse order of creation,
 * or an ended one is put back as the sink.
 */
#include "engine/base/Log.h"

#include <cstdio>

#include "engine/base/PrintableText.h"

namespace furrow::log {
namespace {

void DefaultSink(Channel channel, Level level, std::string_view text) {
    FILE* out = (channel == Channel::Game && level == Level::Info) ? stdout : stderr;
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // Lines carry outside text (stored keys, store errors, content values): never raw bytes
    // or a screenful on the terminal.
    const std::string line = PrintableText(text, kLogLineMax);
    std::fprintf(out, "%s%s\n", prefix, line.c_str());
}

Sink& CurrentSink() {
    static Sink sink = DefaultSink;
    return sink;
}

}  // namespace

Sink SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty Sink selects the default one, so the stored function can be called by Write without
    // a check.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Write(Channel channel, Level level, std::string_view text) { CurrentSink()(channel, level, text); }

Capture::Capture() {
    previous_ = SetSink([this](Channel c, Level l, std::string_view t) {
        lines_.push_back({c, l, std::string(t)});
    });
}

Capture::~Capture() { SetSink(std::move(previous_)); }

int Capture::Count(Channel channel, std::string_view text) const {
    int n = 0;
    for (const auto& line : lines_) n += (line.channel == channel && line.text == text) ? 1 : 0;
    return n;
}

bool Capture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace furrow::log
