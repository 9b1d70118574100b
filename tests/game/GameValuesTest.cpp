/*
 * Checks the saved game values from loading to display: defaults, stored values, range limits,
 * notices and the on-screen number. Values are fixture members, while the registry that loads them
 * belongs to the scene. Boot therefore has to come after a test has set up defaults and
 * preferences, and before it uses the static accessors. Reloading scene 0 replaces the registry
 * but keeps the same value objects, which is how tests look at what outlasts a scene.
 */
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Log.h"

#include "engine/platform/Prefs.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/BoolPrefs.h"
#include "game/core/GameResourceDisplayer.h"
#include "game/core/GameResourceManager.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// Ties the displayer template to PlayerResourceCount. Despite its name it shows the current count,
// not the maximum.
class CapacityText : public GameResourceDisplayer<PlayerResourceCount> {};

// The five values as data assets and a scene whose registry holds them.
class GameValuesTest : public testing::EngineTest {
protected:
    // Cash and the resource count get no default here; the display test relies on the count
    // starting at 0. A speed of 7.5 is exact in binary, so it compares equal as float and as
    // double.
    void SetUp() override {
        EngineTest::SetUp();
        level.defaultValue = 1;
        capacity.defaultValue = 10;
        speed.defaultValue = 7.5f;
    }
    // Runs the scene's build function, which hands the fixture's values to a new registry. The
    // function runs again on every reload, so `registry` then points to the newest one.
    void Boot() {
        LoadScenes({{"s", [this](Scene& s) {
                         auto* r = s.CreateObject("Registry")->AddComponent<GameResourceManager>();
                         r->cash = &cash;
                         r->levelNumber = &level;
                         r->playerMaxCapacity = &capacity;
                         r->playerResourceCount = &count;
                         r->playerSpeed = &speed;
                         registry = r;
                     }}});
    }
    Cash cash;
    LevelNumber level;
    PlayerMaxCapacity capacity;
    PlayerResourceCount count;
    PlayerSpeed speed;
    // Owned by the scene and valid only until that scene is replaced.
    GameResourceManager* registry = nullptr;
};

TEST_F(GameValuesTest, LoadDefaultsThenEverySetSavesAndNotifies) {
    Boot();
    EXPECT_EQ(LevelNumber::Value(), 1);
    EXPECT_FLOAT_EQ(PlayerSpeed::Value(), 7.5f);
    std::vector<int> heard;
    LevelNumber::Register(DelegateKey::Tagged(this, 1), [&](int v) { heard.push_back(v); });
    LevelNumber::SetValue(3);
    LevelNumber::SetValue(3);  // the same value saves and notifies again
    EXPECT_EQ(heard, (std::vector<int>{3, 3}));
    EXPECT_EQ(Prefs::GetInt("LN"), 3);
    PlayerSpeed::SetValue(0.1f);
    EXPECT_EQ(Prefs::GetFloat("PlayerSpeed"), 0.1f);
    Cash::SetValue(12);
    EXPECT_EQ(Prefs::GetInt("PlayerMoney"), 12);
}

// A later content change of a default must reach existing saves, so loading stores nothing.
TEST_F(GameValuesTest, LoadingReadsDefaultsWithoutStoringThem) {
    Boot();
    // The default is in use here, so the missing keys below show that reading it wrote nothing.
    EXPECT_EQ(PlayerMaxCapacity::Value(), 10);
    for (const char* key : {"LN", "PlayerSpeed", "PlayerMaxCapacity", "PlayerResourceCount", "PlayerMoney"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(GameValuesTest, StoredValuesWinOverDefaults) {
    // Stored before Boot, because the values are read when the registry loads.
    Prefs::SetInt("LN", 4);
    Prefs::SetInt("PlayerResourceCount", 6);
    Boot();
    EXPECT_EQ(LevelNumber::Value(), 4);
    EXPECT_EQ(PlayerResourceCount::Value(), 6);
}

TEST_F(GameValuesTest, ImplausibleStoredValuesAreBroughtIntoRangeOnReadAndToldOnce) {
    struct Case {
        const char* key;
        // The type held decides whether the case is stored as an int or as a float.
        std::variant<int, float> stored;
        double expected;
    };
    // Infinity counts as no usable number rather than as above the range: it gives the default
    // 7.5, while the finite 1e30 gives the top of the range.
    const float inf = std::numeric_limits<float>::infinity();
    // Below the range: the default; above it: the top of the range.
    const Case cases[] = {
        {"LN", 0, 1},
        {"LN", -7, 1},
        {"LN", 2000000000, kMaxLevelNumber},
        {"PlayerSpeed", inf, 7.5},
        {"PlayerSpeed", -inf, 7.5},
        {"PlayerSpeed", std::numeric_limits<float>::quiet_NaN(), 7.5},
        {"PlayerSpeed", -3.0f, 7.5},
        {"PlayerSpeed", 1e30f, kMaxPlayerSpeed},
        {"PlayerMaxCapacity", 0, 10},
        {"PlayerMaxCapacity", -5, 10},
        {"PlayerResourceCount", -1000, 0},
        {"PlayerResourceCount", 2147483647, kMaxStoredCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // With the other keys gone, only the value under test can cause a log line, which the
        // count of one below depends on.
        Prefs::DeleteAll();
        if (const int* i = std::get_if<int>(&c.stored)) Prefs::SetInt(c.key, *i);
        else Prefs::SetFloat(c.key, std::get<float>(c.stored));
        // Opened before Boot, since the message is written during loading.
        log::Capture capture;
        Boot();
        // The speed branch makes the whole expression a float, so an expected whole number must be
        // one that a float holds exactly, as all up to 16777216 are.
        const double got = std::string(c.key) == "LN"             ? LevelNumber::Value()
                           : std::string(c.key) == "PlayerSpeed"   ? PlayerSpeed::Value()
                           : std::string(c.key) == "PlayerMaxCapacity" ? PlayerMaxCapacity::Value()
                                                                   : PlayerResourceCount::Value();
        EXPECT_EQ(got, c.expected);
        // Has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(std::string("'") + c.key + "'")) << capture.Lines()[0].text;
        // Read, not repaired behind the player's back: the next set saves the good value.
        if (const int* i = std::get_if<int>(&c.stored)) {
            // Only the integer cases are compared; a stored NaN would not even equal itself.
            EXPECT_EQ(Prefs::GetInt(c.key), *i);
        }
        // The registry of the next scene reads the same value again without a second line.
        log::Capture again;
        world().LoadScene(0);
        Frames(1);
        EXPECT_TRUE(again.Lines().empty());
    }
}

TEST_F(GameValuesTest, FullNoticeComesAtCapacityBeforeTheCountsListeners) {
    Boot();
    std::vector<std::string> order;
    PlayerResourceCount::OnResourceGetFull.Add(DelegateKey::Tagged(this, 1), [&] { order.push_back("full"); });
    PlayerResourceCount::Register(DelegateKey::Tagged(this, 2),
                                  [&](int v) { order.push_back("count " + std::to_string(v)); });
    // The capacity is the default 10. 9 is below it, while 10 and 11 each give the notice: it
    // comes on every set at or above capacity, not just on crossing it, and 11 is kept as it is.
    PlayerResourceCount::SetValue(9);
    PlayerResourceCount::SetValue(10);
    PlayerResourceCount::SetValue(11);
    EXPECT_EQ(order, (std::vector<std::string>{"count 9", "full", "count 10", "full", "count 11"}));
}

TEST_F(GameValuesTest, EqualInitOrderKeepsFieldOrderAndLookupsAreByExactClass) {
    // Moves the count ahead of the other four, which share one order and so stay as cash, level,
    // capacity, speed. It is set before Boot because the registry sorts its sources when it loads.
    count.InitOrder = -1;
    Boot();
    std::vector<GameResource<>*> expected{&count, &cash, &level, &capacity, &speed};
    EXPECT_EQ(registry->DataSources(), expected);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(GameResource<>)), nullptr);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(GameResource<int>)), nullptr);
    EXPECT_EQ(GameResourceManager::FindEventByType(typeid(LevelNumber)), &level);
}

TEST_F(GameValuesTest, SceneEndDropsEveryListener) {
    Boot();
    int heard = 0;
    LevelNumber::Register(DelegateKey::Tagged(this, 1), [&](int) { ++heard; });
    PlayerResourceCount::OnResourceGetFull.Add(DelegateKey::Tagged(this, 2), [&] { ++heard; });
    world().LoadScene(0);
    Frames(1);
    LevelNumber::SetValue(2);
    // 50 is above the capacity of 10 and would give the full notice, so a zero shows that this
    // listener is gone too.
    PlayerResourceCount::SetValue(50);
    EXPECT_EQ(heard, 0);
}

TEST_F(GameValuesTest, DisplayShowsEverySetInPlainDigits) {
    Boot();
    GameObject* hud = GameObject::Create("Hud");
    auto* text = hud->AddComponent<Text>();
    auto* display = hud->AddComponent<CapacityText>();
    display->resource = &count;
    display->amountText = text;
    // After one frame the text shows the current count, although nothing has been set yet.
    Frames(1);
    EXPECT_EQ(text->GetText(), "0");
    PlayerResourceCount::SetValue(12345);
    // No frame has passed since the set: the display is updated by the notice itself.
    EXPECT_EQ(text->GetText(), "12345");
}

TEST_F(GameValuesTest, BooleansAreOneOrZeroAndOnlyOneReadsTrue) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool withDefault;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"1 is true", 1, false, false, true},
        {"2 is false", 2, false, false, false},
        {"missing is false", std::nullopt, false, false, false},
        {"missing with default true is true", std::nullopt, true, true, true},
        {"stored 0 beats default true", 0, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so that the "missing" cases find no key.
        Prefs::DeleteKey("flag");
        if (c.stored) Prefs::SetInt("flag", *c.stored);
        EXPECT_EQ(c.withDefault ? GetBool("flag", c.defaultValue) : GetBool("flag"), c.expected);
    }
    EXPECT_TRUE(SetBool("flag", true));
    EXPECT_EQ(Prefs::GetInt("flag"), 1);
    SetBool("flag", false);
    EXPECT_EQ(Prefs::GetInt("flag"), 0);
}

}  // namespace
}  // namespace furrow
