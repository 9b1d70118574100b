#pragma once
// What a player can see, and nothing more. Built from the game's state dump with its stored
// keys left out (a player never sees the save), plus the solid obstacles on the ground and the
// screen size, which FillFromWorld reads. Everything the bot decides comes from here, so what
// it may know is written down in this one file. Ground positions are (x, z) pairs.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/autoplay/Obstacle.h"
#include "engine/math/Math.h"

namespace furrow {
class World;
}

namespace furrow::autoplay {

struct VehicleView {
    std::string name;  // what the camera names when it follows the vehicle
    Vector2 position{0.0f};
    Vector2 velocity{0.0f};
    Vector2 forward{0.0f, 1.0f};
    float ratio = 0;
    bool inputConnected = false;
    std::string tool;  // "harvester", "seeder", "waterer" or empty
};

struct FarmView {
    std::string name;
    bool unlocked = false;
    std::string state;  // "empty", "seeded", "watered", "resting"
    int plants = 0, seeded = 0, watered = 0, cut = 0, pickupsOnFarm = 0;
    Vector2 center{0.0f};
    float radius = 0;
    // The ground its plants cover; absent before they spawn.
    std::optional<std::pair<Vector2, Vector2>> area;
    std::string item;
};

struct PadView {
    std::string key;
    int price = 0, paid = 0, remaining = 0;
    bool unlocked = false;
    std::string state;  // "dormant", "offered", "paying", "hidden"; empty when not shown
    std::optional<Vector2> position;
    float radius = 0;

    bool TakesCash() const { return (state == "offered" || state == "paying") && remaining > 0 && position; }
};

struct StationView {
    std::string name, kind;  // kind "sell", "upgrade", "farmWorker"
    Vector2 position{0.0f};
    float radius = 0;
    int visitors = 0, purchaseCount = 0;
    bool shown = true;
    // A farm worker's station: its worker, the price tag and the lock sign's level.
    std::string worker;
    int paid = 0, price = 0, unlockLevel = 0;

    int Remaining() const { return std::max(price - paid, 0); }

    // The silo: what it holds by item id (its stock is on show), and whether it is handing it
    // to the player now.
    std::vector<std::pair<std::string, int>> stock;
    bool transferring = false;
    int Stock() const {
        int total = 0;
        for (const auto& [item, count] : stock) total += count;
        return total;
    }
};

// A picker worker as seen driving about (an unbought one is not on the ground).
struct PickerView {
    int index = 0;
    bool bought = false;
    std::string state, farm;  // state "inactive", "idle", "goToFarm", "pick", "sell"
    int carried = 0;
    Vector2 position{0.0f};
};

struct WorkerView {
    std::string name, farm, state;  // state "disabled", "idle", "seeding", "watering", "harvesting"
    bool hired = false;
    Vector2 position{0.0f};
};

// A button on the upgrade page as drawn: its rectangle on the 540 x 960 screen (origin bottom
// left), whether it can be pressed, and its label (a price, "Maxed", "Sold").
struct ButtonView {
    std::string name, label;
    float x = 0, y = 0, width = 0, height = 0;
    bool interactable = false;

    Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct UpgradesView {
    int capacityIndex = 1, speedIndex = 1;  // the next levels to buy (the player knows what it bought)
    bool pageOpen = false;
    std::vector<ButtonView> buttons;  // while the page is open

    const ButtonView* Button(const std::string& name) const;
};

// Something locked that is paid with produce instead of cash (its pad shows what remains).
struct UnlockableView {
    std::string id, resource;
    int paid = 0, price = 0;
    bool unlocked = false;
    std::optional<Vector2> position;
    float radius = 0;

    int Remaining() const { return std::max(price - paid, 0); }
};

// The tutorial's pointer as drawn: the step it belongs to and the ground point it shows (none
// while it shows nothing).
struct TutorialView {
    bool finished = false;
    std::string step;
    std::optional<Vector2> target;
};

struct PlayerView {
    double time = 0;
    long frame = 0;
    std::string scene;
    std::optional<VehicleView> vehicle;
    // The counters on screen (cash: the inventory's, which is what the counter shows).
    int level = 0, cash = 0, carried = 0, capacity = 0;
    std::vector<FarmView> farms;
    std::vector<PadView> pads;
    std::vector<StationView> stations;
    std::vector<WorkerView> workers;
    std::vector<PickerView> pickers;
    UpgradesView upgrades;
    std::vector<UnlockableView> unlockables;
    // The counter row: how much of each produce kind (by item id) the player holds.
    std::vector<std::pair<std::string, int>> produce;
    TutorialView tutorial;
    std::string cameraTarget;  // empty when the dump names none
    bool startPanelShown = false;
    Vector2 startPanelTap{0.0f};
    // From the world, not the dump.
    std::vector<Obstacle> obstacles;
    Vector2 screen{540.0f, 960.0f};

    // Reads nothing under "store". Missing members keep their defaults, so an older or newer
    // dump still reads.
    static PlayerView FromDump(const nlohmann::json& dump);

    const FarmView* Farm(const std::string& name) const;
    const PadView* Pad(const std::string& key) const;
    const StationView* Station(const std::string& name) const;
    const WorkerView* Worker(const std::string& name) const;
    const UnlockableView* Unlockable(const std::string& id) const;
    int Produce(const std::string& item) const;
};

// The only look at the world outside the dump: the solid, unmoving colliders a player sees as
// fences, rocks and trees (their outlines from above), and the screen size.
void FillFromWorld(World& world, PlayerView& view);

}  // namespace furrow::autoplay
