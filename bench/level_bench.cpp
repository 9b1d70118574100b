// The real level at scale: its content multiplied by a factor (plants per patch, farms, pickups
// in flight, navigation agents), each case run at 1x and 10x. Every case reports the frame's
// median and 99th percentile in microseconds and the heap allocations per frame (global
// operator new), over steady-state frames that follow a warm-up; physics_allocs_per_frame
// counts what the physics library took from malloc on top of those (it bypasses operator new).
//
//   build/furrow_bench --benchmark_filter=Level/
//
// To see where a case's allocations come from, record their call stacks and name them:
//   FURROW_ALLOC_RECORD=/tmp/allocs.txt build/furrow_bench --benchmark_filter=Level/Pickers
//   scripts/alloc-report /tmp/allocs.txt
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/core/GameResources.h"
#include "game/produce/PickupManager.h"
#include "game/produce/ResourcePickup.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/storage/KeyValueStore.h"
#include "game/stations/Worker_Picker.h"
#include "support/AllocationCounter.h"
#include "support/FirstFarmSave.h"
#include "support/SerpentineTimeline.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 1000;

struct Scale {
    int plantsPerPatch = 1;  // each patch's grid is this many times longer
    int farms = 1;           // copies of the level's farms, side by side beyond the first ones
};

// The six farms span 55 units east to west.
constexpr double kFarmBlock = 60.0;

// A reference inside a copied farm names the farm's root; the copy's must name the copy.
void RenameReferences(json& node, const std::string& from, const std::string& to) {
    if (node.is_string()) {
        const std::string s = node.get<std::string>();
        if (s.rfind(from, 0) == 0 &&
            (s.size() == from.size() || s[from.size()] == ':' || s[from.size()] == '/'))
            node = to + s.substr(from.size());
    } else if (node.is_structured()) {
        for (auto& child : node) RenameReferences(child, from, to);
    }
}

void ScalePatches(json& node, int factor) {
    if (node.is_object()) {
        if (node.value("type", "") == "PlantSpawner" && node.contains("gridSize"))
            node["gridSize"]["x"] = node["gridSize"]["x"].get<int>() * factor;
        for (auto& [key, child] : node.items()) ScalePatches(child, factor);
    } else if (node.is_array()) {
        for (auto& child : node) ScalePatches(child, factor);
    }
}

// The content folder with the level scaled; written once per scale into the temp folder.
fs::path ScaledContent(const Scale& scale) {
    const fs::path source = GameSession::DefaultContentDir();
    if (scale.plantsPerPatch == 1 && scale.farms == 1) return source;
    const fs::path dir = fs::temp_directory_path() /
                         ("furrow-level-bench-content-" + std::to_string(scale.plantsPerPatch) +
                          "x" + std::to_string(scale.farms));
    fs::remove_all(dir);
    fs::copy(source, dir, fs::copy_options::recursive);
    const fs::path level = dir / "scenes" / "level1.json";
    json scene = json::parse(std::ifstream(level));
    json& objects = scene["objects"];
    if (scale.plantsPerPatch > 1) ScalePatches(objects, scale.plantsPerPatch);
    std::vector<json> copies;
    for (const json& object : objects) {
        const std::string name = object.value("name", "");
        if (name.rfind("Farm_", 0) != 0) continue;
        for (int i = 1; i < scale.farms; ++i) {
            json copy = object;
            const std::string copyName = name + "_" + std::to_string(i);
            RenameReferences(copy, name, copyName);
            copy["name"] = copyName;
            json position = copy.value("position", json::array({0, 0, 0}));
            // Each copy of the six farms keeps their layout one block further east, so that no
            // two farms overlap (overlapping fields would keep their triggers touching).
            position[0] = position[0].get<double>() + kFarmBlock * i;
            copy["position"] = position;
            copies.push_back(std::move(copy));
        }
    }
    for (auto& c : copies) objects.push_back(std::move(c));
    std::ofstream(level) << scene.dump(1);
    return dir;
}

GameSession::Options LevelOptions(const Scale& scale, const std::string& timeline) {
    const fs::path input = fs::temp_directory_path() / "furrow-level-bench-input.json";
    std::ofstream(input) << timeline;
    GameSession::Options options;
    options.contentDir = ScaledContent(scale);
    options.saveDir = fs::temp_directory_path() / "furrow-level-bench-save";
    options.reset = true;
    options.inputFile = input;
    options.seeded = true;
    options.seed = 3;
    return options;
}

// Taps the start panel and leaves the tractor standing.
std::string StartOnly() {
    return json{{"events",
                 {{{"t", 4.2}, {"type", "down"}, {"x", 270}, {"y", 380}},
                  {{"t", 4.25}, {"type", "up"}, {"x", 270}, {"y", 380}}}}}
        .dump();
}

// Taps the start panel, then holds a drag that turns round a circle every four seconds: the
// tractor drives small loops on open ground in front of the first farm, for a minute and more.
std::string DrivingInCircles() {
    json events = json::array();
    events.push_back({{"t", 4.2}, {"type", "down"}, {"x", 270}, {"y", 380}});
    events.push_back({{"t", 4.25}, {"type", "up"}, {"x", 270}, {"y", 380}});
    events.push_back({{"t", 4.5}, {"type", "down"}, {"x", 270}, {"y", 300}});
    const double radius = 40.0;
    for (int i = 0; i <= 1200; ++i) {
        const double t = 4.55 + i * 0.1, a = -1.5707963 + i * 0.1 * 6.2831853 / 4.0;
        events.push_back({{"t", t},
                          {"type", "move"},
                          {"x", static_cast<int>(270 + radius * std::cos(a))},
                          {"y", static_cast<int>(300 + radius * std::sin(a))}});
    }
    return json{{"events", events}}.dump();
}

// Times frames one by one and counts their allocations; the per-frame work between frames (the
// benchmark's own set-up of the next frame) is outside both.
class FrameMeter {
public:
    explicit FrameMeter(benchmark::State& state) : state_(state) { micros_.reserve(kMeasuredFrames); }
    void Frame(Engine& engine) {
        const long before = test::AllocationCount();
        const uint64_t physicsBefore = PhysicsSystem::NativeAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        test::RecordAllocations(recordTo_ != nullptr);
        engine.Frame(kFrame);
        test::RecordAllocations(false);
        const auto end = std::chrono::steady_clock::now();
        allocations_ += test::AllocationCount() - before;
        physicsAllocations_ += static_cast<long>(PhysicsSystem::NativeAllocationCount() - physicsBefore);
        micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ~FrameMeter() {
        if (recordTo_) test::WriteRecordedAllocations(recordTo_);
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        const size_t n = micros_.size();
        state_.counters["median_us"] = micros_[n / 2];
        state_.counters["p99_us"] = micros_[std::min(n - 1, n * 99 / 100)];
        state_.counters["allocs_per_frame"] = static_cast<double>(allocations_) / static_cast<double>(n);
        state_.counters["allocs"] = static_cast<double>(allocations_);
        state_.counters["physics_allocs_per_frame"] =
            static_cast<double>(physicsAllocations_) / static_cast<double>(n);
    }

private:
    benchmark::State& state_;
    // FURROW_ALLOC_RECORD=FILE: where the measured frames' allocations come from.
    const char* recordTo_ = std::getenv("FURROW_ALLOC_RECORD");
    std::vector<double> micros_;
    long allocations_ = 0;
    long physicsAllocations_ = 0;
};

void RunMeasured(benchmark::State& state, Engine& engine, const std::function<void(long)>& between = {}) {
    FrameMeter meter(state);
    long frame = 0;
    for (auto _ : state) {
        if (between) {
            state.PauseTiming();
            between(frame);
            state.ResumeTiming();
        }
        meter.Frame(engine);
        ++frame;
    }
}

// The level after the start panel, with nothing moving: plants, farms and UI only exist.
void BM_LevelIdle(benchmark::State& state, Scale scale) {
    GameSession session(LevelOptions(scale, StartOnly()));
    session.RunFrames(60 * 12);
    RunMeasured(state, session.GetEngine());
    // Still bodies should be asleep by now.
    long awake = 0;
    session.GetEngine().GetWorld().ForEachLoadedObject(false, [&awake](GameObject* go) {
        if (auto* body = go->GetComponent<Rigidbody>(); body && !body->IsKinematic() && !body->IsSleeping())
            ++awake;
        return true;
    });
    state.counters["awake_bodies"] = static_cast<double>(awake);
}
BENCHMARK_CAPTURE(BM_LevelIdle, 1x, Scale{1, 1})->Name("Level/Idle/1x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelIdle, plants10x, Scale{10, 1})->Name("Level/Idle/plantsPerPatch10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelIdle, farms10x, Scale{1, 10})->Name("Level/Idle/farms10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The tractor driving loops on open ground.
void BM_LevelDriving(benchmark::State& state, Scale scale) {
    GameSession session(LevelOptions(scale, DrivingInCircles()));
    session.RunFrames(60 * 12);
    RunMeasured(state, session.GetEngine());
}
BENCHMARK_CAPTURE(BM_LevelDriving, 1x, Scale{1, 1})->Name("Level/Driving/1x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelDriving, farms10x, Scale{1, 10})->Name("Level/Driving/farms10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// The harvest of the first farm as a player drives it (from 38 s), with `perLaunch` more wheat
// pickups popped round the tractor every half second (0: the harvest alone), all flying in.
void BM_LevelHarvest(benchmark::State& state, int perLaunch) {
    GameSession::Options options = LevelOptions(Scale{}, testing::SerpentineTimeline());
    // The serpentine drives straight into the wheat field: its pay spot must be paid already.
    // The tutorial is behind the player: its steps end once in a game, each storing a new key,
    // which is not the steady state measured here.
    testing::WriteFirstFarmPaidSave(options.saveDir);
    KeyValueStore::Open(options.saveDir)->SetInt("TutorialRunning", 0);
    options.reset = false;
    GameSession session(options);
    session.RunFrames(60 * 38);
    World& world = session.GetEngine().GetWorld();
    PlayerMaxCapacity::SetValue(100000);  // never full, so every pickup flies in
    auto* item = session.Content().GetAsset<ScriptableInventoryItem>("Item_Wheat");
    auto* pickupTemplate = item && item->PickupPrefab()
                               ? item->PickupPrefab()->GetComponent<ResourcePickup>()
                               : nullptr;
    auto* collector = world.FindObjectOfType<PickupManager>();
    if (!pickupTemplate || !collector) {
        state.SkipWithError("no wheat pickup template or collector");
        return;
    }
    auto launch = [&](long frame) {
        if (perLaunch == 0 || frame % 30 != 0) return;
        const Vector3 at = collector->transform()->Position();
        for (int i = 0; i < perLaunch; ++i)
            ResourcePickup::Create(pickupTemplate, 1, 1.0f)->SendPickSplash(at);
    };
    RunMeasured(state, session.GetEngine(), launch);
}
BENCHMARK_CAPTURE(BM_LevelHarvest, quiet, 0)->Name("Level/Harvest/quiet")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelHarvest, pickups1x, 5)->Name("Level/Harvest/pickups1x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelHarvest, pickups10x, 50)->Name("Level/Harvest/pickups10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Idle level with `count` crowd agents walking between random points of the navigation mesh;
// an agent that arrives gets a new point between frames. On the level with more farms the
// ground is carried on under the copies (a walkable strip for the crowd alone), and the agents
// walk the whole of it, as workers spread with the farms.
void BM_LevelAgents(benchmark::State& state, int count, Scale scale) {
    GameSession session(LevelOptions(scale, StartOnly()));
    float eastEdge = 30.0f;
    if (scale.farms > 1) {
        eastEdge = 30.0f + static_cast<float>(kFarmBlock) * static_cast<float>(scale.farms - 1);
        const float x0 = 40.0f, x1 = eastEdge + 10.0f;
        NavigationSystem::Current()->AddTriangles(
            {{x0, 0.0f, -40.0f}, {x1, 0.0f, -40.0f}, {x1, 0.0f, 40.0f}, {x0, 0.0f, 40.0f}}, {0, 2, 1, 0, 3, 2});
        NavigationSystem::Current()->Rebake();
    }
    session.RunFrames(60 * 12);
    Scene* scene = session.GetEngine().GetWorld().ActiveScene();
    std::vector<NavMeshAgent*> agents;
    auto somewhere = [eastEdge] {
        return Vector3(Random::Range(-30.0f, eastEdge), 0.0f, Random::Range(-30.0f, 30.0f));
    };
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene->CreateObject("BenchAgent");
        go->transform()->SetPosition(somewhere());
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetDestination(somewhere());
        agents.push_back(agent);
    }
    session.RunFrames(60);
    NavigationSystem* nav = NavigationSystem::Current();
    double neighbours = 0, samples = 0, counted = 0, crowdDetail = 0;
    RunMeasured(state, session.GetEngine(), [&](long frame) {
        for (NavMeshAgent* agent : agents)
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) agent->SetDestination(somewhere());
        if (nav && frame % 10 == 0) {
            const NavigationSystem::CrowdStats s = nav->GetCrowdStats();
            neighbours += s.neighbours;
            samples += s.velocitySamples;
            counted += s.agents;
            crowdDetail += s.crowdDetail ? 1 : 0;
        }
    });
    // As the crowd's last step found them, six at most per agent.
    state.counters["neighbours_per_agent"] = counted > 0 ? neighbours / counted : 0.0;
    state.counters["velocity_samples_per_agent"] = counted > 0 ? samples / counted : 0.0;
    state.counters["crowd_detail_share"] = crowdDetail / (kMeasuredFrames / 10.0);
}
BENCHMARK_CAPTURE(BM_LevelAgents, 10, 10, Scale{})->Name("Level/Agents/1x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelAgents, 100, 100, Scale{})->Name("Level/Agents/10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelAgents, 100farms10x, 100, Scale{1, 10})->Name("Level/Agents/10x/farms10x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// Three farms each worked by its hired farm worker and both picker workers bought, the tractor
// standing: the workers seed, water and harvest on the crowd while the pickers drive out, gather
// and deliver to the silo. Measured from 160 s, once every farm has been through a round (the
// first round grows the level's lists to their peak). Reports how many pickers were on the move.
void BM_LevelPickers(benchmark::State& state) {
    const fs::path save = fs::temp_directory_path() / "furrow-level-bench-pickers-save";
    fs::remove_all(save);
    {
        auto store = KeyValueStore::Open(save);
        for (const auto& [key, value] :
             std::vector<std::pair<const char*, int>>{{"LN", 3},
                                                      {"farm_carrot", 1},
                                                      {"PaidPricefarm_carrot", 40},
                                                      {"farm_corn", 1},
                                                      {"PaidPricefarm_corn", 120},
                                                      {"FarmWorkerStationworker_wheat", 120},
                                                      {"FarmWorkerStationworker_carrot", 180},
                                                      {"FarmWorkerStationworker_corn", 240},
                                                      {"HasBoughtWorker_0", 1},
                                                      {"HasBoughtWorker_1", 1}})
            store->SetInt(key, value);
        store->Flush();
    }
    GameSession::Options options = LevelOptions(Scale{}, StartOnly());
    options.saveDir = save;
    options.reset = false;
    GameSession session(options);
    session.RunFrames(60 * 160);
    std::vector<Worker_Picker*> pickers;
    session.GetEngine().GetWorld().ForEachLoadedObject(false, [&](GameObject* go) {
        if (auto* p = go->GetComponent<Worker_Picker>()) pickers.push_back(p);
        return true;
    });
    long moving = 0;
    RunMeasured(state, session.GetEngine(), [&](long) {
        for (Worker_Picker* p : pickers) moving += p->CanMove ? 1 : 0;
    });
    state.counters["pickers"] = static_cast<double>(pickers.size());
    state.counters["picker_moving_share"] =
        static_cast<double>(moving) / static_cast<double>(std::max<size_t>(1, pickers.size()) * kMeasuredFrames);
}
BENCHMARK(BM_LevelPickers)->Name("Level/Pickers/1x")->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
