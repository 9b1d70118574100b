/*
 * Builds a small start screen by hand and follows one tap through it: the button's click reaches
 * TapToStart, the start event is raised once, the start panel closes and the gameplay panel opens.
 * Two delegates count drags and starts, which shows whether the same press also reached the drag
 * input below. The order of the taps matters: the later one counts as a drag because the first has
 * already closed the panel.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/StartPanel.h"
#include "game/vehicle/DragInput.h"
#include "shell/ShellFixture.h"

namespace furrow {
namespace {

// The level's start: a full-screen start button over the ground, the gameplay panel, and the
// game's drag input underneath.
class StartFlowTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        GameObject* startObject = Element("StartPanel", nullptr, Stretch());
        startPanel = startObject->AddComponent<StartPanel>();
        GameObject* button = Element("Content", startObject, Stretch());
        button->AddComponent<Image>();
        button->AddComponent<Button>()->onClick.AddListener(startPanel, &StartPanel::TapToStart);
        startPanel->content = button;

        GameObject* playObject = Element("GamePlayPanel", nullptr, Stretch());
        gamePlay = playObject->AddComponent<GamePlayPanel>();
        GameObject* hud = Element("Hud", playObject, Stretch());
        // The HUD begins switched off, so finding it active after the tap proves that the tap
        // opened it.
        hud->SetActive(false);
        gamePlay->content = hud;

        drag = GameObject::Create("Drag")->AddComponent<DragInput>();
        // Both delegates belong to this fixture; the tags 1 and 2 keep their keys apart.
        drag->DragStarted.Add(DelegateKey::Tagged(this, 1), [this] { ++drags; });
        SimpleGameEvent<GameStartEvent>::Register(DelegateKey::Tagged(this, 2),
                                                  [this] { ++starts; });
        Frames(1);
    }
    static testing::Box Stretch() {
        // Anchors at opposite corners with no extra size make the element fill its parent, so a
        // tap anywhere lands on it.
        testing::Box b;
        b.anchorMin = Vector2(0.0f);
        b.anchorMax = Vector2(1.0f);
        b.size = Vector2(0.0f);
        return b;
    }
    StartPanel* startPanel = nullptr;
    GamePlayPanel* gamePlay = nullptr;
    DragInput* drag = nullptr;
    int drags = 0, starts = 0;
};

TEST_F(StartFlowTest, TheTapStartsTheGameOnceOpensTheGameplayPanelAndStartsNoDrag) {
    EXPECT_TRUE(startPanel->IsActive());
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);

    Tap({270, 400});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(drags, 0);
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_FALSE(startPanel->IsActive());
    EXPECT_FALSE(startPanel->content->ActiveSelf());
    EXPECT_TRUE(gamePlay->IsActive());
    EXPECT_TRUE(gamePlay->content->ActiveSelf());
    // Still one: the closed start panel gave up its place in the count as the gameplay panel took
    // one.
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);

    startPanel->TapToStart();  // a second tap in the same scene raises nothing
    EXPECT_EQ(starts, 1);

    Tap({270, 400});  // with the start panel gone the press is the game's
    EXPECT_EQ(drags, 1);
}

}  // namespace
}  // namespace furrow
