/*
 * Checks how an inventory is loaded from Prefs, seeded with defaults and written back as one JSON
 * object under one key. A test puts the stored text in place first, then calls Start, after which
 * the load has happened, and compares the items, the recorded change events and the stored text.
 * Text that cannot be read is moved to a second key ending in .corrupt, and the run goes on from
 * the defaults. Orders are compared too, so the sequence of items is part of the contract.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameResourceManager.h"
#include "inventory/InventoryFixture.h"

namespace furrow::testing {
namespace {

using Tamarind::Inventory::Inventory;
using Tamarind::Inventory::InventoryStoringManager;
using Tamarind::Inventory::ScriptableInventory;

// The event from 0 to 0 shows that an item seeded with nothing still gets an entry and a
// notification. ItemsCount is the sum of the counts, 50 + 0, and not the number of kinds, which is
// 2.
TEST_F(InventoryTest, FirstRunSeedsEveryDefaultAndStoresCompactJsonInProviderOrder) {
    Start();
    EXPECT_EQ(Stored(), R"({"cash":50,"wheat":0})");
    EXPECT_EQ(player->ItemsCount(), 50);
    EXPECT_EQ(events,
              (std::vector<ChangeEvent>{{"cash", 0, 50, nullptr}, {"wheat", 0, 0, nullptr}}));
    EXPECT_EQ(handle.ConnectedInventory(), player);
}

// Cash keeps its saved 2 instead of the default 50, and the zero count of corn is kept as an
// entry. A new item goes to the end, so adding carrot leaves the saved order of the other three
// alone.
TEST_F(InventoryTest, LaterRunsLoadInDocumentOrderAndSeedNothing) {
    Prefs::SetString(kKey, R"({"wheat":3,"corn":0,"cash":2})");
    Start();
    EXPECT_EQ(events,
              (std::vector<ChangeEvent>{
                  {"wheat", 0, 3, nullptr}, {"corn", 0, 0, nullptr}, {"cash", 0, 2, nullptr}}));
    EXPECT_EQ(player->InventoryItems(),
              (Inventory::ItemCounts{{"wheat", 3}, {"corn", 0}, {"cash", 2}}));
    EXPECT_EQ(Stored(), R"({"wheat":3,"corn":0,"cash":2})");
    player->Add("carrot", 1);
    EXPECT_EQ(Stored(), R"({"wheat":3,"corn":0,"cash":2,"carrot":1})");
}

// Readable text under the key stops the seeding, however few items it holds. Otherwise an empty
// save would bring back the default 50 cash at the next start.
TEST_F(InventoryTest, ASavedEmptyInventoryIsNotSeededAgain) {
    Prefs::SetString(kKey, "{}");
    Start();
    EXPECT_TRUE(player->InventoryItems().empty());
    EXPECT_EQ(Stored(), "{}");
}

TEST_F(InventoryTest, WithoutSaveOnChangesItSavesOnPauseQuitAndDestroyOnly) {
    Start(/*saveOnChanges=*/false);
    EXPECT_EQ(Stored(), "<none>");  // seeded in memory only
    player->Add("cash", 5);
    // Resuming does not save; the change to paused below writes 50 + 5 = 55.
    engine->SetPaused(false);
    EXPECT_EQ(Stored(), "<none>");
    engine->SetPaused(true);
    EXPECT_EQ(Stored(), R"({"cash":55,"wheat":0})");
    player->Add("cash", 1);
    Destroy(storing);
    // Destruction takes effect at the end of a frame, so the save it triggers is visible only
    // after one more frame.
    Frames(1);
    EXPECT_EQ(Stored(), R"({"cash":56,"wheat":0})");
    player->Add("cash", 1);  // its save callback is gone with it
    EXPECT_EQ(Stored(), R"({"cash":56,"wheat":0})");
}

// No pause comes first, so quitting alone has to write the change of wheat from 0 to 4.
TEST_F(InventoryTest, QuittingSavesTheLastChange) {
    Start(false);
    player->Add("wheat", 4);
    engine->Quit();
    EXPECT_EQ(Stored(), R"({"cash":50,"wheat":4})");
}

// Default order, placed ahead of the player's object: it still sees the loaded inventory.
class EarlyReader : public Component {
public:
    void Awake() override {
        // If nothing is connected yet, cashSeen keeps its -1, which cannot be mistaken for the
        // expected 7 or for an inventory without cash.
        if (Inventory* connected = handle->ConnectedInventory())
            cashSeen = connected->GetItemAmount("cash");
    }
    ScriptableInventory* handle = nullptr;
    int cashSeen = -1;
};

TEST_F(InventoryTest, StoredCountsAreLoadedAndConnectedBeforeDefaultOrderCreation) {
    Prefs::SetString(kKey, R"({"cash":7})");
    EarlyReader* reader = nullptr;
    Start(true, [&](Scene& s) {
        reader = s.CreateObject("Reader")->AddComponent<EarlyReader>();
        // Awake dereferences handle, so setting it after AddComponent relies on Awake running
        // later than this build callback.
        reader->handle = &handle;
    });
    EXPECT_EQ(reader->cashSeen, 7);
}

struct CorruptCase {
    const char* name;
    const char* stored;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

class CorruptValueTest : public InventoryTest, public ::testing::WithParamInterface<CorruptCase> {};

// The unreadable text has to survive unchanged under the .corrupt key while the main key is
// rewritten with the defaults. The log line names the key the text went to; capture is created
// before Start so that it catches that line.
TEST_P(CorruptValueTest, IsKeptAsideReportedOnceAndTheRunStartsFromDefaults) {
    const std::string bad = GetParam().stored;
    Prefs::SetString(kKey, bad);
    log::Capture capture;
    Start();
    EXPECT_EQ(Stored(), R"({"cash":50,"wheat":0})");
    EXPECT_EQ(Prefs::GetString(std::string(kKey) + ".corrupt", "<none>"), bad);
    // Stops the test on a wrong count, because the next lines index the first entry.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].channel, log::Channel::Engine);
    EXPECT_NE(capture.Lines()[0].text.find("'PlayerInventory.corrupt'"), std::string::npos);
}

// Some values are not JSON at all; others parse but are not an object of whole numbers that fit an
// int. 3000000000 is above the 32-bit maximum of 2147483647, and its negative is below the
// minimum; such numbers are refused, not clamped.
INSTANTIATE_TEST_SUITE_P(Values, CorruptValueTest,
                         ::testing::Values(CorruptCase{"NotJson", "cash=5"},
                                           CorruptCase{"Empty", ""},
                                           CorruptCase{"Truncated", R"({"cash":5)"},
                                           CorruptCase{"Array", "[5]"},
                                           CorruptCase{"StringCount", R"({"cash":"5"})"},
                                           CorruptCase{"FractionalCount", R"({"cash":1.5})"},
                                           CorruptCase{"BooleanCount", R"({"cash":true})"},
                                           CorruptCase{"NullCount", R"({"cash":null})"},
                                           CorruptCase{"TooLargeForInt", R"({"cash":3000000000})"},
                                           CorruptCase{"TooSmallForInt", R"({"cash":-3000000000})"},
                                           CorruptCase{"NestedObject", R"({"cash":{"n":1}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, ARecoveredInventoryTakesTheCarriedCountWithIt) {
    // The values come from the boot scene's registry, as in the game.
    LevelNumber level;
    PlayerMaxCapacity capacity;
    PlayerResourceCount carried;
    level.defaultValue = 1;
    capacity.defaultValue = 20;
    Prefs::SetString(kKey, "cash=5");
    Prefs::SetInt("PlayerResourceCount", 7);
    LoadScenes({{"boot", [&](Scene& s) {
                     auto* r = s.CreateObject("Registry")->AddComponent<GameResourceManager>();
                     r->levelNumber = &level;
                     r->playerMaxCapacity = &capacity;
                     r->playerResourceCount = &carried;
                 }}});
    // Proves that the saved 7 was loaded, so the 2 seen later has to come from the recovery.
    ASSERT_EQ(PlayerResourceCount::Value(), 7);
    // A default other than 0 tells two outcomes apart: a carried count taken from the new
    // inventory is 2, while a plain reset would give 0. The 50 cash does not add to it.
    wheat.defaultValue = 2;
    Start();
    EXPECT_EQ(player->InventoryItems(), (Inventory::ItemCounts{{"cash", 50}, {"wheat", 2}}));
    EXPECT_EQ(PlayerResourceCount::Value(), 2);
    EXPECT_EQ(Prefs::GetInt("PlayerResourceCount"), 2);
}

TEST_F(InventoryTest, NegativeStoredCountsReadAsNothingWithOneLine) {
    // -20 fits an int, so the document is not treated as corrupt: that one count becomes 0 and
    // wheat keeps its saved 4.
    Prefs::SetString(kKey, R"({"cash":-20,"wheat":4})");
    log::Capture capture;
    Start();
    EXPECT_EQ(player->InventoryItems(), (Inventory::ItemCounts{{"cash", 0}, {"wheat", 4}}));
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(InventoryTest, ACorruptWorkerInventoryStartsEmpty) {
    Prefs::SetString("Worker", "garbage");
    log::Capture capture;
    Inventory* inventory = nullptr;
    LoadScenes({{"level", [&](Scene& s) {
                     GameObject* go = s.CreateObject("Worker");
                     inventory = go->AddComponent<Inventory>();
                     auto* m = go->AddComponent<InventoryStoringManager>();
                     m->inventoryPrefsKey = "Worker";
                 }}});
    EXPECT_TRUE(inventory->InventoryItems().empty());
    // No defaults are set up for this object, so nothing is written back once the bad text has
    // been moved aside, and the main key stays missing.
    EXPECT_FALSE(Prefs::HasKey("Worker"));
    EXPECT_EQ(Prefs::GetString("Worker.corrupt"), "garbage");
}

}  // namespace
}  // namespace furrow::testing
