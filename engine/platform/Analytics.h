#pragma once
// Design events for the analytics service: a name and an optional number. Game code calls
// Analytics::DesignEvent and never learns where events go; the running engine's sink decides
// (a file beside the save on the desktop, a service SDK on a phone, nothing without a save).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Never throws: a sink that cannot record drops the event.
    virtual void DesignEvent(std::string_view name, std::optional<float> value) = 0;
};

// Appends one JSON line per event: {"time": "<UTC ISO 8601>", "event": name, "value": n|null}.
// The file is opened for each event, so a crash loses nothing already sent.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}
    void DesignEvent(std::string_view name, std::optional<float> value) override;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    bool failureLogged_ = false;
};

namespace Analytics {
// The file name the desktop sink writes in the save folder.
inline constexpr const char* kFileName = "analytics.jsonl";
// To the running engine's sink; nothing without an engine or a sink.
void DesignEvent(std::string_view name);
void DesignEvent(std::string_view name, float value);
}  // namespace Analytics

}  // namespace furrow
