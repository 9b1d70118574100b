/*
 * Carries design events from game code to the running engine's sink, and implements the sink that
 * appends them to a file. Both public functions go through Send, which drops the event when there
 * is no engine or no sink.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/time/Engine.h"

namespace furrow {
namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder is the fraction of the current second: 61234 ms gives 234.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

void Send(std::string_view name, std::optional<float> value) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    if (AnalyticsSink* sink = engine->Analytics()) sink->DesignEvent(name, value);
}

}  // namespace

void JsonLinesAnalyticsSink::DesignEvent(std::string_view name, std::optional<float> value) {
    // The ordered type keeps the keys as inserted; value stays null unless a finite number
    // replaces it.
    nlohmann::ordered_json line = {{"time", UtcNow()}, {"event", std::string(name)}, {"value", nullptr}};
    // JSON has no infinity or NaN; such a value is recorded as none.
    if (value && std::isfinite(*value)) line["value"] = *value;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    // Invalid UTF-8 in a name is replaced; the default handler would throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Buffered output may fail only when flushed, so success is judged after it.
    if (out && out.flush()) return;
    if (!failureLogged_) log::EngineWarning("analytics: cannot append to " + file_.string());
    failureLogged_ = true;
}

namespace Analytics {
void DesignEvent(std::string_view name) { Send(name, std::nullopt); }
void DesignEvent(std::string_view name, float value) { Send(name, value); }
}  // namespace Analytics

}  // namespace furrow
