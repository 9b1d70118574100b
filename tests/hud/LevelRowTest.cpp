// The shipped level's counter row, from the real content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/GameSession.h"
#include "game/hud/InventoryUIDisplayer.h"
#include "game/hud/InventoryUIItemDisplayer.h"

namespace furrow {
namespace {

// Runs the whole game from its content folder: waits for the level, taps the start panel, then
// reads the row through the scene tree, as no fixture pointers exist here.
TEST(LevelRowTest, AfterTheStartTapTheRowShowsTheStartingCashBesideTheSettings) {
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    GameSession session(options);
    World& world = session.GetEngine().GetWorld();
    // The limit of 900 frames turns a level that fails to load into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 900 && world.ActiveScene()->Name() != "level1"; ++i) session.RunFrames(1);
    ASSERT_EQ(world.ActiveScene()->Name(), "level1");
    session.RunFrames(2);

    // The tree is searched by name from the root called "UI", so renaming an object on these paths
    // breaks the test.
    Transform* ui = nullptr;
    for (GameObject* root : world.ActiveScene()->RootObjects())
        if (root->Name() == "UI") ui = root->transform();
    ASSERT_NE(ui, nullptr);
    Transform* rowObject = ui->Find("GamePlayPanel/Content/InventoryRow");
    ASSERT_NE(rowObject, nullptr);
    auto* row = rowObject->gameObject()->GetComponent<InventoryUIDisplayer>();
    ASSERT_NE(row, nullptr);
    const Vector2 start = ui->Find("StartPanel/Content")
                              ->gameObject()
                              ->GetComponent<RectTransform>()
                              ->ScreenRect()
                              .Center();
    // Press and release fall in different frames, so the input code sees a tap that begins in one
    // frame and ends in a later one.
    session.Input().PointerDown(start);
    session.RunFrames(1);
    session.Input().PointerUp(start);
    session.RunFrames(2);

    // Activity is tested through the whole hierarchy, so a counter under a panel that is still
    // hidden would not count as shown.
    std::vector<InventoryUIItemDisplayer*> shown;
    for (Transform* child : row->transform()->Children())
        if (child->gameObject()->ActiveInHierarchy())
            if (auto* c = child->gameObject()->GetComponent<InventoryUIItemDisplayer>())
                shown.push_back(c);
    ASSERT_EQ(shown.size(), 1u) << "nothing but cash is held at the start";
    EXPECT_EQ(shown[0]->InventoryItem()->ItemName(), "cash");
    EXPECT_EQ(shown[0]->valueText->GetText(), "20");
    EXPECT_EQ(shown[0]->myIcon->sprite, SpriteLibrary::Instance().Get("cash"));

    const Rect counter = shown[0]->GetComponent<RectTransform>()->ScreenRect();
    const Rect gear =
        ui->Find("Settings/Gear")->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    // Both rectangles are in screen space, so the counter's left edge can be compared directly
    // with the gear's right edge.
    EXPECT_GT(counter.Min().x, gear.Max().x) << "clear of the settings button";
}

}  // namespace
}  // namespace furrow
