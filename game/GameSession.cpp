/*
 * Builds a complete running game from a set of options, steps it by frames, and reports its state
 * as JSON or as a picture. The constructor creates the engine, attaches the systems in a
 * deliberate order, loads the content and then enters the first scene; the destructor takes them
 * apart with regard to who still points at whom. The session owns the systems, while the engine
 * and the renderer are handed plain pointers to some of them. DumpState reads the live world
 * through lookups that may find nothing, so it can be called in scenes that lack a player, farms
 * or panels.
 */
#include "game/GameSession.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/base/OutputFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "game/core/Pool.h"
#include "game/stations/StationScreenAnchor.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "game/GameTypes.h"
#include "game/core/GameResources.h"
#include "game/flow/Loading.h"
#include "game/farming/Farm.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmState.h"
#include "game/farming/Plant.h"
#include "game/ui/StartPanel.h"
#include "engine/ui/RectTransform.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/unlocking/UnlockableHandler.h"
#include "game/unlocking/Unlocker.h"
#include "game/stations/StationState.h"
#include "game/resources/ResourceStateDump.h"
#include "game/produce/PlayerCartManager.h"
#include "game/unlocking/UpgradeStateDump.h"
#include "game/produce/PlayerInventory.h"
#include "game/stations/WorkersState.h"
#include "game/stations/PickersState.h"
#include "game/vehicle/VehicleMovement.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/audio/HyperAudioEvent.h"
#include "game/ui/Thumbstick.h"
#include "game/audio/VehicleAudio.h"
#include "game/audio/VibrationManager.h"
#include "game/vehicle/CameraFollow.h"
#include "game/core/RunStatistics.h"
#include "game/effects/EffectsState.h"
#include "game/tutorial/TutorialStateDump.h"
#include <algorithm>

namespace furrow {

// The source directory is a macro fixed when the program is built, so this default points into
// that source tree wherever the program is started from.
std::filesystem::path GameSession::DefaultContentDir() { return std::filesystem::path(FURROW_SOURCE_DIR) / "content"; }

// A variable that is set but empty counts as unset and falls through to the next choice. With
// XDG_DATA_HOME=/data the result is /data/furrow; with just HOME=/home/u it is
// /home/u/.local/share/furrow. With neither, saves go below the working directory, so they depend
// on where the program was started.
std::filesystem::path GameSession::DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "furrow";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "furrow";
    return std::filesystem::current_path() / "furrow-save";
}

// The order of the steps matters: types are registered before content is loaded, systems exist
// before the scene does, and the scene comes last. An exception from the script file or the
// content load leaves the constructor before any scene is entered.
GameSession::GameSession(const Options& options) {
    RegisterGameTypes();
    // The dump's feedback counts start with the session.
    HyperAudioEvent::playCount = 0;
    MonetizationTools::VibrationManager::requestCount = 0;
    RunStatistics::Reset();
    // Seeding comes before the systems and the scene are made, so their random draws start from
    // the chosen seed. Without the option the generator is left as it is.
    if (options.seeded) Random::InitState(options.seed);
    if (!options.inputFile.empty())
        script_ = std::make_shared<ScriptedInput>(ScriptedInput::FromFile(options.inputFile));
    Engine::Options engineOptions;
    engineOptions.saveDir = options.saveDir;
    engine_ = std::make_unique<Engine>(engineOptions);
    // The engine gets a plain pointer and the session keeps ownership, so the destructor has to
    // detach the system itself. Input is added first because later systems read what it sampled.
    input_ = std::make_unique<InputSystem>();
    engine_->AddSystem(input_.get());
    // The callback holds its own shared reference to the script, so the script lives as long as
    // the feeder does. Game time is read anew at every feed, which ties scripted input to the game
    // clock and not to real time.
    if (script_) input_->SetFeeder([script = script_](InputSystem& in) { script->Feed(in, Time::GameTimeAsDouble()); });
    physics_ = PhysicsSystem::Install(*engine_);
    // Bakes each level's navigation mesh before the level's hooks run.
    navigation_ = std::make_unique<NavigationSystem>(*engine_);
    // The UI samples the pointer after the input system, in the same input phase.
    ui_ = std::make_unique<UISystem>();
    engine_->AddSystem(ui_.get());
    animation_ = std::make_unique<AnimationSystem>(*engine_);
    // Sound only with a window: headless runs and tests keep the same state without a device.
    audio_ = std::make_unique<AudioSystem>(*engine_, options.window ? AudioSystem::Backend::Device
                                                                   : AudioSystem::Backend::Null);
    renderer_ = Renderer::Install(*engine_, options.window);
    // The renderer keeps a plain pointer to the UI from here on, which is why the destructor drops
    // the renderer first.
    renderer_->SetDrawListSource(ui_.get());
    content_ = std::make_unique<ContentLibrary>(engine_->GetWorld());
    // Throws before any game code has run or any value has been written.
    content_->LoadDirectory(options.contentDir);
    // Applied after the content load and before the scene load, so the fixed step and the target
    // rate are in place when the first level starts.
    const ProjectSettings& settings = ProjectSettings::Current();
    engine_->Clock().fixedDeltaTime = settings.fixedTimestep;
    engine_->SetTargetFrameRate(settings.targetFrameRate);
    // The wipe waits until the content has loaded, so a failed load leaves the old save untouched.
    // It precedes the scene load so that level code starts from an empty store, and the flush puts
    // the deletion through at once.
    if (options.reset) {
        engine_->Store().DeleteAll();
        engine_->Store().Flush();
    }
    engine_->GetWorld().LoadSceneNow(0);
}

// Members are released by hand because the order counts: whatever was built on the engine or its
// world goes before the engine, and the renderer goes before the UI it draws from.
GameSession::~GameSession() {
    // Quitting comes first, while every system is still alive and attached.
    engine_->Quit();
    engine_->RemoveSystem(renderer_.get());
    renderer_.reset();
    engine_->RemoveSystem(ui_.get());
    ui_.reset();
    // These three were constructed with a reference to the engine and are not detached here, so
    // they must be destroyed while it still exists.
    animation_.reset();
    audio_.reset();
    navigation_.reset();
    engine_->RemoveSystem(physics_.get());
    physics_.reset();
    // Input is detached here but destroyed last, after the engine, so the object still exists
    // while the engine is torn down.
    engine_->RemoveSystem(input_.get());
    content_.reset();
    engine_.reset();
    input_.reset();
}

// An overview shot alters the live scene: the camera stays at its new place and the hidden boards
// stay inactive afterwards. Take it when the session's normal view is no longer needed. If there
// is no main camera, the overview request changes nothing and the plain frame is rendered.
bool GameSession::Screenshot(const std::filesystem::path& png, std::string& error, bool overview) {
    if (overview)
        if (Camera* camera = Camera::Main()) {
            // The fenced map runs about 75 x 66 units round (0, 5); seen from the south, pitched
            // down, so the portrait frame holds all of it.
            camera->transform()->SetPosition(Vector3(0.0f, 84.0f, -38.0f));
            // From a height of 84, a view pitched 64 degrees down meets the ground about 84 /
            // tan(64) = 41 units ahead, at z = -38 + 41 = 3, close to the map's centre at z = 5.
            camera->transform()->SetRotation(FromEuler(64.0f, 0.0f, 0.0f));
            camera->fieldOfView = 60.0f;
            // Boards and tags pinned over stations follow the game's camera; from up here they
            // would float where the stations were.
            std::vector<GameObject*> pinned;
            // Objects are gathered first and switched off in a second loop, so none changes its
            // active state while the world is being walked.
            engine_->GetWorld().ForEachLoadedObject(false, [&](GameObject* go) {
                if (go->GetComponent<StationScreenAnchor>()) pinned.push_back(go);
                return true;
            });
            for (GameObject* go : pinned) go->SetActive(false);
        }
    return RenderScreenshot(png, Screen::Width(), Screen::Height(), error);
}

// The step is fixed at a sixtieth of a second, so 120 frames stand for two seconds of play however
// long they take to compute.
void GameSession::RunFrames(int frames) { engine_->RunFrames(frames, 1.0f / 60.0f); }

// Returns -1 when there is no loading screen or it has no bar, which keeps "no bar" apart from an
// empty bar at 0. DumpState turns the negative value into null.
float GameSession::LoadingBarFill() const {
    auto* loading = engine_->GetWorld().FindObjectOfType<Loading>();
    if (!loading || !loading->loadingBar) return -1.0f;
    return loading->loadingBar->FillAmount();
}

namespace {
// A sphere's radius scales with its largest scale axis.
float PadRadius(const SphereCollider& pad) {
    // The absolute value makes a mirrored axis count by its size: a radius of 0.5 under a scale of
    // (2, -3, 1) gives 0.5 * 3 = 1.5.
    const Vector3 s = glm::abs(pad.transform()->LossyScale());
    return pad.Radius() * std::max({s.x, s.y, s.z});
}
}  // namespace

// Keys come out in the order they are added here, since the ordered JSON type keeps insertion
// order. Things that are absent are mostly written as null, but a few keys are left out
// altogether, so a reader has to allow for both.
std::string GameSession::DumpState(int indent) const {
    using json = nlohmann::ordered_json;
    json out;
    const TimeState& t = engine_->Clock();
    out["frame"] = t.frameCount;
    out["time"] = t.time;
    Scene* scene = engine_->GetWorld().ActiveScene();
    out["scene"] = scene ? scene->Name() : "";
    // Entries come sorted and unique, so they are appended as they are: a keyed insert into
    // the ordered object searches it and makes a big store quadratic.
    json store = json::object();
    {
        const auto entries = engine_->Store().Entries();
        // The ordered object is a vector of key and value pairs underneath, and the cast reaches
        // that vector's own emplace_back. It does not look for an existing key, so a duplicate
        // from the store would appear twice.
        auto& members = static_cast<json::object_t::Container&>(store.get_ref<json::object_t&>());
        members.reserve(entries.size());
        // The visit converts whichever type the entry holds, so numbers stay numbers and strings
        // stay strings in the dump.
        for (const auto& e : entries)
            std::visit([&](const auto& v) { members.emplace_back(e.key, json(v)); }, e.value);
    }
    out["store"] = std::move(store);
    json values = json::object();
    // Presence is tested before the value is fetched, so the getter is not called for a missing
    // resource object. Null therefore means "no such object", which differs from a value of 0.
    auto put = [&](const char* name, auto has, auto get) { values[name] = has() ? json(get()) : json(nullptr); };
    put("LevelNumber", LevelNumber::HasResourceObject, LevelNumber::Value);
    put("PlayerSpeed", PlayerSpeed::HasResourceObject, PlayerSpeed::Value);
    put("PlayerMaxCapacity", PlayerMaxCapacity::HasResourceObject, PlayerMaxCapacity::Value);
    put("PlayerResourceCount", PlayerResourceCount::HasResourceObject, PlayerResourceCount::Value);
    put("Cash", Cash::HasResourceObject, Cash::Value);
    out["values"] = values;
    float bar = LoadingBarFill();
    out["loadingBar"] = bar < 0 ? json(nullptr) : json(bar);
    auto vec = [](const Vector3& v) { return json::array({v.x, v.y, v.z}); };
    if (auto* vehicle = engine_->GetWorld().FindObjectOfType<VehicleMovement>()) {
        // The body may be missing; velocity then reads as zero, while the other player entries are
        // still filled in.
        Rigidbody* body = vehicle->MyRigidbody();
        out["player"] = {{"position", vec(vehicle->transform()->Position())},
                         {"velocity", vec(body ? body->Velocity() : Vector3(0.0f))},
                         {"forward", vec(vehicle->transform()->Forward())},
                         {"linearSpeed", vehicle->LinearSpeed()},
                         {"ratio", vehicle->LinearSpeedRatio()},
                         {"inputConnected", vehicle->InputConnected()},
                         {"name", vehicle->gameObject()->Name()}};
        // Stays null if the vehicle has no tool manager, nothing is equipped, or the equipped tool
        // has no type.
        json tool = nullptr;
        if (auto* tools = vehicle->gameObject()->GetComponent<ToolManager>())
            if (Tool* equipped = tools->EquippedTool()) {
                // Indexed by the enum's numeric value, so the names must stay in the enum's order:
                // 0 gives "harvester", 2 gives "waterer". A new tool type needs a name here, or
                // the index runs past the array.
                static const char* kTools[] = {"harvester", "seeder", "waterer"};
                if (ToolTypeEnum* kind = equipped->Type()) tool = kTools[static_cast<int>(kind->Type())];
            }
        out["player"]["tool"] = tool;
    } else {
        out["player"] = nullptr;
    }
    json inventory = json::object();
    if (auto* player = engine_->GetWorld().FindObjectOfType<PlayerInventory>())
        for (const auto& [item, count] : player->InventoryItems()) inventory[item] = count;
    out["inventory"] = inventory;
    json farms = json::array();
    Pool::ForEachObjectInPlay(engine_->GetWorld(), [&](GameObject* go) {
        Farm* farm = go->GetComponent<Farm>();
        if (!farm) return true;
        // Also indexed by enum value, so its order and length have to follow the farm states.
        static const char* kStates[] = {"empty", "seeded", "watered", "resting"};
        FarmState* state = farm->CurrentState();
        // The chain of tests stops at the first null pointer, so a farm without data or without an
        // unlock handler is reported as locked.
        json entry = {{"name", go->Name()},
                      {"unlocked", farm->data && farm->data->unlockableHandler &&
                                       farm->data->unlockableHandler->HasUnlocked()},
                      {"state", state ? json(kStates[static_cast<int>(state->State())]) : json(nullptr)},
                      {"plants", farm->Plants().size()},
                      {"seeded", farm->AllSeededPlantsCount},
                      {"watered", farm->AllWateredPlantsCount},
                      {"cut", farm->AllCutPlantsCount},
                      {"pickupsOnFarm", farm->AllResourceOnFarmCount}};
        entry["workedByPlayer"] = farm->DoesHavePicker;  // the tractor's tools are on it
        // The centre and radius keys exist just for farms that have a centre; otherwise they are
        // left out and not set to null. The item key below works the same way.
        if (farm->data && farm->data->center) {
            entry["center"] = vec(farm->data->center->Position());
            entry["radius"] = farm->data->FarmRadious;
        }
        if (farm->data && farm->data->inventoryItem) entry["item"] = farm->data->inventoryItem->id;
        // The ground its plants cover (null before they spawn): what a player sees to sweep.
        json area = nullptr;
        // The first plant sets both corners, so no artificial starting bounds are needed. Plants
        // at (1, 0, 4) and (3, 0, 2) give min (1, 0, 2) and max (3, 0, 4); a single plant gives
        // equal corners.
        for (Plant* plant : farm->Plants()) {
            const Vector3 p = plant->transform()->Position();
            if (area.is_null()) {
                area = {{"min", vec(p)}, {"max", vec(p)}};
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                // The running bounds live in the JSON itself. It stores doubles, which hold a
                // float exactly, so reading them back as floats loses nothing.
                area["min"][i] = std::min(area["min"][i].get<float>(), p[i]);
                area["max"][i] = std::max(area["max"][i].get<float>(), p[i]);
            }
        }
        entry["area"] = area;
        farms.push_back(entry);
        return true;
    });
    out["farms"] = farms;
    // Unlock spots, the camera's target and the feedback counts.
    json unlockers = json::array();
    Pool::ForEachObjectInPlay(engine_->GetWorld(), [&](GameObject* go) {
        if (auto* u = go->GetComponent<Unlocker>()) {
            static const char* kSpotStates[] = {"dormant", "offered", "paying", "hidden"};
            // The pad is the sphere on the trigger's object. Without a trigger or a sphere, the
            // position falls back to the unlocker's own object and the radius becomes null.
            const SphereCollider* pad = u->trigger ? u->trigger->gameObject()->GetComponent<SphereCollider>() : nullptr;
            // The remaining price is held at zero or above, so a value of -5 would be shown as 0.
            // The state name is looked up by enum value, like the farm states.
            unlockers.push_back({{"key", u->data.PrefsKey()},
                                 {"price", u->data.UnlockPrice()},
                                 {"paid", u->data.PaidPrice()},
                                 {"unlocked", u->IsUnlocked()},
                                 {"position", vec(pad ? pad->transform()->Position() : go->transform()->Position())},
                                 {"radius", pad ? json(PadRadius(*pad)) : json(nullptr)},
                                 {"state", kSpotStates[static_cast<int>(u->CurrentState())]},
                                 {"remaining", std::max(u->RemainingPrice(), 0)}});
        }
        return true;
    });
    out["unlockers"] = unlockers;
    out["stations"] = StationsState(engine_->GetWorld());
    // Either the follower or its target may be missing; both cases give a null target name.
    const CameraFollow* follow = CameraFollow::Instance();
    const Transform* followed = follow ? follow->Target() : nullptr;
    out["camera"] = {{"target", followed ? json(followed->gameObject()->Name()) : json(nullptr)}};
    // Both counters are static and are zeroed by the constructor, so these are counts since the
    // latest session was created.
    out["feedback"] = {{"sounds", HyperAudioEvent::playCount},
                       {"vibrations", MonetizationTools::VibrationManager::requestCount}};
    if (auto* engineSound = engine_->GetWorld().FindObjectOfType<VehicleAudio>())
        out["feedback"]["engineLevel"] = engineSound->EngineLevel();
    out["workers"] = WorkersState(engine_->GetWorld());
    out["upgrades"] = DumpUpgrades();
    // The "Tap to play" panel while it waits for its tap, with its button's screen rectangle.
    json startPanel = {{"shown", false}, {"button", nullptr}};
    if (auto* panel = engine_->GetWorld().FindObjectOfType<StartPanel>()) {
        GameObject* content = panel->content.Get();
        // Shown needs both the panel to be active and its content to be active together with its
        // parents. The rectangle below does not depend on this, so a hidden panel can still report
        // one.
        startPanel["shown"] = panel->IsActive() && content && content->ActiveInHierarchy();
        if (auto* rect = content ? content->GetComponent<RectTransform>() : nullptr) {
            const Rect r = rect->ScreenRect();
            // The order is x, y, width, height, so the last two are sizes and not the opposite
            // corner.
            startPanel["button"] = json::array({r.x, r.y, r.width, r.height});
        }
    }
    out["startPanel"] = startPanel;
    auto* carts = engine_->GetWorld().FindObjectOfType<PlayerCartManager>();
    out["carts"] = carts ? carts->Carts().size() : 0;  // the player's train, carts shown
    out["pickers"] = PickersState(engine_->GetWorld());
    out["produce"] = ProduceState();
    out["resourceHolders"] = ResourceHoldersState(engine_->GetWorld());
    out["unlockables"] = UnlockablesState(engine_->GetWorld());
    out["effects"] = EffectsState(engine_->GetWorld());
    out["tutorial"] = DumpTutorial();
    // The drawn thumbstick: opacity, the ring's and knob's centres (540 x 960, bottom left).
    if (auto* stick = engine_->GetWorld().FindObjectOfType<Thumbstick>()) {
        // This key is missing, not null, when the scene has no thumbstick.
        out["thumbstick"] = {{"setting", stick->IsVisibleSetting()},
                             {"alpha", stick->Alpha()},
                             {"ring", {stick->RingCentre().x, stick->RingCentre().y}},
                             {"knob", {stick->KnobCentre().x, stick->KnobCentre().y}}};
    }
    // Stored keys and strings are arbitrary bytes: bytes that are not UTF-8 are written as
    // U+FFFD, so that the dump stays readable JSON whatever the save holds.
    return out.dump(indent, ' ', false, json::error_handler_t::replace);
}

// A failed write becomes a std::runtime_error carrying the writer's message, so callers need not
// check a result. The text ends with a newline, which the dump itself does not add.
void GameSession::WriteState(const std::filesystem::path& file) const {
    std::string error;
    if (!WriteOutputFile(file, DumpState() + '\n', error)) throw std::runtime_error(error);
}

}  // namespace furrow
