// A whole frame of the real level while the tractor harvests the first farm (pickups popping
// and flying), driven by the scripted sweep the scenario test uses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/time/Engine.h"
#include "game/GameSession.h"

namespace furrow {
namespace {

std::filesystem::path WriteSweep() {
    nlohmann::json events = nlohmann::json::array();
    auto add = [&](double t, const char* type, int x, int y) {
        nlohmann::json e = {{"t", t}, {"type", type}, {"x", x}, {"y", y}};
        if (std::string(type) == "move") e["over"] = 0.05;
        events.push_back(e);
    };
    add(4.2, "down", 270, 380);
    add(4.25, "up", 270, 380);
    add(4.5, "down", 270, 300);
    add(4.5, "move", 270, 348);
    const int legs[][3] = {{318, 300, 100}, {270, 348, 20}, {222, 300, 190}, {270, 348, 20}, {318, 300, 190},
                           {270, 252, 40},  {222, 300, 190}, {270, 252, 20}, {318, 300, 90}};
    double t = 5.85;
    for (int cycle = 0; cycle < 8; ++cycle)
        for (const auto& leg : legs) {
            add(t, "move", leg[0], leg[1]);
            t += leg[2] / 100.0;
        }
    auto path = std::filesystem::temp_directory_path() / "furrow-bench-sweep.json";
    std::ofstream(path) << nlohmann::json{{"events", events}}.dump();
    return path;
}

void BM_LevelFrameDuringHarvest(benchmark::State& state) {
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    options.inputFile = WriteSweep();
    options.seeded = true;
    options.seed = 3;
    GameSession session(options);
    session.RunFrames(60 * 15);  // into the harvest
    for (auto _ : state) session.GetEngine().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrameDuringHarvest)->Unit(benchmark::kMicrosecond)->Iterations(240);

}  // namespace
}  // namespace furrow
