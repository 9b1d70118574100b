// The parts a pay spot and the HUD are made of, each on its own: the payer's portions, the lock
// sign's pop-up, the level and capacity counters, and where design events go.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/ui/Text.h"
#include "game/splash/Tweener_Float.h"
#include "game/splash/Tweener_Vector3.h"
#include "game/ui/CapacityDisplayer.h"
#include "game/ui/LevelDisplayer.h"
#include "unlocking/UnlockFixture.h"

namespace furrow::testing {
namespace {

// The curve is 0 at the start, so rangeStart is the size of the first portion before it is
// truncated and capped.
struct PortionCase {
    const char* name;
    float rangeStart;
    int held, price, paidBefore;
    int taken;  // by the first PayMoney
};

// PayMoney hands over the smallest of the whole portion, the cash held and the amount still owed,
// but not less than zero: with 97 of 100 paid a portion of 5 shrinks to 3, and with 50 paid on a
// price of 40 the −10 becomes 0.
TEST_F(UnlockTest, PortionsNeverTakeMoreThanIsHeldOrOwedAndNeverGiveBack) {
    const PortionCase cases[] = {
        {"first portion truncated", 2.9f, 50, 100, 0, 2},
        {"no more than is held", 2.9f, 1, 100, 0, 1},
        {"exactly the remainder in one portion", 5.0f, 50, 100, 95, 5},
        {"cut to the remainder", 5.0f, 50, 100, 97, 3},
        {"a price lowered below what was paid", 5.0f, 50, 40, 50, 0},
        {"nothing held", 5.0f, 0, 100, 0, 0},
    };
    Start({});
    for (const PortionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the wallet so that each case starts with exactly its own held amount.
        wallet->Remove("cash", HeldCash());
        if (c.held > 0) wallet->Add("cash", c.held);
        cash.payingMoneyValueRange = Vector2(c.rangeStart, 10.0f);
        GameObject* go = GameObject::Create("Payer");
        auto* payer = go->AddComponent<MoneyPayer>();
        payer->cashItemInfo = &cash;
        payer->SetInitials(wallet, vehicle->transform(), c.price);
        EXPECT_EQ(payer->PayMoney(c.paidBefore, 0.0f), c.taken);
        EXPECT_EQ(HeldCash(), c.held - c.taken);
    }
    // The next portion follows the curve over the seconds spent paying: 1 + 9 × (1.5 / 3).
    wallet->Add("cash", 100);
    auto* payer = GameObject::Create("Payer")->AddComponent<MoneyPayer>();
    payer->cashItemInfo = &cash;
    cash.payingMoneyValueRange = Vector2(1.0f, 10.0f);
    payer->SetInitials(wallet, vehicle->transform(), 1000);
    // PayMoney pays the portion worked out earlier and then works out the next from the seconds
    // given: this call returns 1 and leaves 6 in cashValue, which the following call pays.
    EXPECT_EQ(payer->PayMoney(0, 1.5f), 1);
    EXPECT_EQ(payer->cashValue, 6);  // 5.5 rounds to the even 6
    // Nine seconds lie past the curve's last key at 3, where it stays at 1, so the next portion is
    // 1 + 9 = 10.
    EXPECT_EQ(payer->PayMoney(1, 9.0f), 6);
    EXPECT_EQ(payer->cashValue, 10);
}

TEST_F(UnlockTest, TheLockSignPopsUpWhenTheVehicleComesCloseAndSinksAgain) {
    SpotSpec chained = Spot(50, "second");
    chained.unlockLevel = 3;
    chained.at = Vector3(10.0f, 0.0f, 0.0f);
    chained.previous = "first";
    Start({Spot(1000, "first"), chained}, [this](Scene&) {
        // Done inside the scene builder, where spots[1] and its sign have just been created, so
        // the prefab is in place before the first frame.
        GameObject* proto = world().PrototypeScene().CreateObject("Tweener");
        spots[1]->lockSign->tweener_Vector3Prefab = proto->AddComponent<Tweener_Vector3>();
    });
    Frames(3);
    LockSign* sign = spots[1]->lockSign.Get();
    GameObject* graphic = sign->graphic.Get();
    EXPECT_FALSE(graphic->ActiveSelf());
    // 2.5 units from the sign at x = 10, inside its zone of radius 4.
    Park(Vector3(7.5f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(graphic->ActiveSelf());
    EXPECT_TRUE(sign->IsLockActive());
    Seconds(0.6f);
    EXPECT_NEAR(graphic->transform()->Position().y, 1.5f, 1e-3f);
    EXPECT_EQ(graphic->transform()->LocalScale(), Vector3(1.0f));
    // After this about 2.4 s have passed since parking, so the sign is still sinking; the 0.3 s
    // below take it past 2.55 s, when it is gone.
    Seconds(1.8f);  // 2.2 s after the pop-up it starts to sink, for 0.35 s
    EXPECT_TRUE(graphic->ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(graphic->ActiveSelf());
    EXPECT_FALSE(sign->IsLockActive());
    // Out of the zone and in again: it pops up again.
    Park(Vector3(20.0f, 0.0f, 0.0f));
    // These frames let physics notice that the vehicle has left; without them the two moves would
    // look like one and no new entry would follow.
    Frames(3);
    Park(Vector3(7.5f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(graphic->ActiveSelf());
    // Level 2 (its hide level) puts the whole sign away.
    LevelNumber::SetValue(2);
    EXPECT_FALSE(sign->gameObject()->ActiveSelf());
}

class CounterTest : public UnlockTest {
public:
    // The value text sits under the counter's object, so the caller finds the object that takes
    // the displayer through the text's parent.
    Text* CounterText(Scene& s, const char* name) {
        GameObject* go = s.CreateObject(name);
        GameObject* icon = s.CreateObject("Icon");
        icon->transform()->SetParent(go->transform(), false);
        GameObject* text = s.CreateObject("Value");
        text->transform()->SetParent(go->transform(), false);
        return text->AddComponent<Text>();
    }
    void StartCounters() {
        Start({}, [this](Scene& s) {
            GameObject* proto = world().PrototypeScene().CreateObject("Tweener");
            bouncer = s.CreateObject("Bouncer")->AddComponent<UIDisplayerBouncer>();
            bouncer->tweener_FloatPrefab = proto->AddComponent<Tweener_Float>();
            // Up to 1 at half time and back to 0: with a peak of 0.5 the scale reaches about 1.5
            // after 0.15 s and is 1 again at 0.3 s.
            bouncer->bounceOffsetCurve = Curve::FromJson(nlohmann::json::parse("[[0, 0], [0.5, 1], [1, 0]]"));
            bouncer->bounceOffsetPeak = 0.5f;
            bouncer->bounceTime = 0.3f;
            Text* capacityText = CounterText(s, "Capacity");
            capacityCounter = capacityText->transform()->Parent()->gameObject()->AddComponent<CapacityDisplayer>();
            capacityCounter->resource = &count;
            capacityCounter->amountText = capacityText;
            capacityCounter->uIDisplayerBouncer = bouncer;
            Text* levelText = CounterText(s, "Level");
            levelCounter = levelText->transform()->Parent()->gameObject()->AddComponent<LevelDisplayer>();
            levelCounter->amountText = levelText;
            levelCounter->uIDisplayerBouncer = bouncer;
        });
        // The tests look up the registered displayers right after this, so these get a frame to
        // start first.
        Frames(1);
    }
    UIDisplayerBouncer* bouncer = nullptr;
    CapacityDisplayer* capacityCounter = nullptr;
    LevelDisplayer* levelCounter = nullptr;
};

TEST_F(CounterTest, TheCapacityCounterReadsCarriedOverCapacityAndBouncesOnlyForTheLoad) {
    StartCounters();
    EXPECT_EQ(PlayerResourceCount::CapacityDisplayer.Get(), capacityCounter);
    Seconds(0.5f);  // the bounce of the first showing is over
    PlayerResourceCount::SetValue(3);
    EXPECT_EQ(capacityCounter->amountText->GetText(), "3 / 20");
    EXPECT_TRUE(bouncer->IsBouncing());
    PlayerResourceCount::SetValue(4);  // one bounce, not two
    // Half of the 0.3 s bounce, near its peak; 1.3 leaves room for a frame more or less.
    Seconds(0.15f);
    EXPECT_GT(capacityCounter->amountText->transform()->LocalScale().x, 1.3f);
    Seconds(0.3f);
    EXPECT_FALSE(bouncer->IsBouncing());
    EXPECT_NEAR(capacityCounter->amountText->transform()->LocalScale().x, 1.0f, 1e-4f);
    PlayerMaxCapacity::SetValue(30);
    EXPECT_EQ(capacityCounter->amountText->GetText(), "4 / 30");
    EXPECT_FALSE(bouncer->IsBouncing());
}

TEST_F(CounterTest, TheLevelCounterChangesOnlyWhenTheBadgeArrives) {
    StartCounters();
    EXPECT_EQ(LevelNumber::LevelDisplayer.Get(), levelCounter);
    EXPECT_EQ(levelCounter->amountText->GetText(), "1");
    LevelNumber::SetValue(2);
    // Frames pass to show that the text waits for AfterSplash and is not merely a frame late.
    Frames(2);
    EXPECT_EQ(levelCounter->amountText->GetText(), "1");
    levelCounter->AfterSplash();
    EXPECT_EQ(levelCounter->amountText->GetText(), "2");
    EXPECT_TRUE(bouncer->IsBouncing());
}

TEST(AnalyticsTest, TheDesktopSinkAppendsOneJsonLinePerEventAndNoSaveMeansNowhere) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("furrow-analytics-" + std::to_string(::getpid()));
    // The sink appends, so lines left by an earlier run with the same process id would break the
    // count of 3.
    fs::remove_all(dir);
    {
        Engine::Options options;
        options.saveDir = dir;
        Engine engine(options);
        Analytics::DesignEvent("FarmUnlocked : farm_carrot");
        Analytics::DesignEvent("worker1", 3.0f);
    }
    {
        // The first engine is gone by now; a second one on the same directory has to add its line
        // after the two already there.
        Engine::Options options;
        options.saveDir = dir;
        Engine engine(options);
        Analytics::DesignEvent("FarmUnlocked : farm_corn");
    }
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "FarmUnlocked : farm_carrot");
    EXPECT_TRUE(lines[0]["value"].is_null());
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["value"], 3.0);
    EXPECT_EQ(lines[2]["event"], "FarmUnlocked : farm_corn");
    fs::remove_all(dir);

    // With no save directory there is no sink, so the accessor gives null.
    Engine inMemory;
    EXPECT_EQ(inMemory.Analytics(), nullptr);
    Analytics::DesignEvent("nowhere");  // no sink: dropped quietly
}

}  // namespace
}  // namespace furrow::testing
