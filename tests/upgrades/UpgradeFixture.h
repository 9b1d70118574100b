#pragma once
// The real level, booted headless on a save of its own, with helpers to give the player cash,
// open the upgrade page as the station does and tap its buttons with the pointer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSession.h"
#include "game/produce/PlayerInventory.h"
#include "game/unlocking/PlayerUpgradeManager.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow::testing {

class UpgradeLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "furrow-upgrades-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        saveDir = tmpl;
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(saveDir);
    }

    // A new run on the same save, up to the level's first frames.
    void Boot() {
        session.reset();
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        options.saveDir = saveDir;
        session = std::make_unique<GameSession>(options);
        for (int i = 0; i < 900 && Scene()->Name() != "level1"; ++i) session->RunFrames(1);
        ASSERT_EQ(Scene()->Name(), "level1");
        session->RunFrames(3);
        // Past the start panel, as a player: the vehicle now listens to the drag.
        TapAt({270, 380});
        page = UpgradePageHandler::Instance.Get();
        ASSERT_NE(page, nullptr);
    }
    furrow::Scene* Scene() { return session->GetEngine().GetWorld().ActiveScene(); }
    World& world() { return session->GetEngine().GetWorld(); }
    PlayerInventory* Player() { return world().FindObjectOfType<PlayerInventory>(); }
    int CashHeld() { return Player()->GetItemAmount("cash"); }
    // The player's cash from now on (a fresh save starts with some).
    void SetCash(int amount) { Player()->Add("cash", amount - CashHeld()); }
    // What the station does once its wait is over.
    void OpenPage() {
        auto* manager = world().FindObjectOfType<PlayerUpgradeManager>();
        ASSERT_NE(manager, nullptr);
        manager->OnStationJob()();
        session->RunFrames(1);
    }
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        TapAt(button->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center());
    }
    void TapAt(Vector2 at) {
        session->Input().PointerDown(at);
        session->RunFrames(1);
        session->Input().PointerUp(at);
        session->RunFrames(1);
    }
    // From the start, left and a little down onto the upgrade station, then the finger lifts.
    void DriveOntoStation() {
        const Vector2 from(270, 300), to(222, 280);
        session->Input().PointerDown(from);
        session->RunFrames(1);
        for (int i = 1; i <= 12; ++i) {
            session->Input().PointerMove(from + (to - from) * (static_cast<float>(i) / 12.0f));
            session->RunFrames(1);
        }
        session->RunFrames(14);
        session->Input().PointerUp(to);
        session->RunFrames(1);
    }
    Button* Close() { return page->exitButtonObject->GetComponent<Button>(); }
    static std::string Label(const Ref<Text>& text) { return text ? text->GetText() : "<none>"; }

    std::unique_ptr<GameSession> session;
    std::filesystem::path saveDir;
    UpgradePageHandler* page = nullptr;
};

}  // namespace furrow::testing
