/*
 * Checks how panels, singleton panels, event connectors and screens open and close, using objects
 * built in code. CountingPanel counts its own show and hide hooks while the fixture counts the
 * manager's two static events, so a test can compare what one panel saw with what was reported for
 * all of them. The number of active panels is static and shared, so the order of shows, hides and
 * destructions within a test decides which of them raise those events.
 */
#include "game/core/ScriptableEvent.h"
#include "game/ui/GameUIPanel.h"
#include "game/ui/PanelEvent.h"
#include "game/ui/UIPanelEventConnector.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UpgradePanel.h"
#include "shell/ShellFixture.h"

namespace furrow {
namespace {

// Popup is a plain field here, so one class serves as both a counted panel and an uncounted popup.
// It must be set before Show to have an effect on the count.
class CountingPanel : public GameUIPanel {
public:
    bool popup = false;
    bool IsPopup() const override { return popup; }
    int shown = 0, hidden = 0;

protected:
    void OnShow() override { ++shown; }
    void OnHide() override { ++hidden; }
};

class PanelsTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // These events are static while the lambdas capture this fixture. ShellTest::TearDown
        // clears them, and without that they would be called on a dead fixture in a later test.
        GameUIPanelsManager::OnAnyPanelShow.Add(DelegateKey::Tagged(this, 1),
                                                [this] { ++anyShow; });
        GameUIPanelsManager::OnAllPanelsHide.Add(DelegateKey::Tagged(this, 2),
                                                 [this] { ++allHide; });
    }
    // The content is a separate child because a panel opens and closes only while its own object
    // is active; showing and hiding switches the child instead. It starts inactive, as a closed
    // panel's content does.
    CountingPanel* Panel(const char* name, bool popup = false) {
        GameObject* go = GameObject::Create(name);
        auto* panel = go->AddComponent<CountingPanel>();
        panel->popup = popup;
        GameObject* content = GameObject::Create(std::string(name) + " content");
        content->transform()->SetParent(go->transform(), false);
        content->SetActive(false);
        panel->content = content;
        return panel;
    }
    int anyShow = 0, allHide = 0;
};

TEST_F(PanelsTest, TheFirstOpenAndTheLastCloseAreReportedOnceAndPopupsAreNotCounted) {
    ASSERT_EQ(GameUIPanelsManager::activePanels, 0);
    CountingPanel* a = Panel("A");
    CountingPanel* b = Panel("B");
    CountingPanel* popup = Panel("Popup", true);
    int opened = 0, closed = 0;
    a->OpenedEvent.Add(DelegateKey::Tagged(this, 3), [&] { ++opened; });
    a->ClosedEvent.Add(DelegateKey::Tagged(this, 4), [&] {
        ++closed;
        EXPECT_TRUE(a->content->ActiveSelf());  // the content goes after the listeners
    });

    a->Show();
    a->Show();  // already open: nothing
    b->Show();
    popup->Show();
    // Opening a takes the count from 0 to 1 and raises the event. Opening b takes it to 2 without
    // raising it again, and the popup leaves it at 2.
    EXPECT_EQ(anyShow, 1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 2);
    EXPECT_TRUE(a->IsActive() && a->content->ActiveSelf());
    EXPECT_EQ(a->shown, 1);
    EXPECT_EQ(opened, 1);

    a->Hide();
    // Hiding a leaves b open, so the count is 1 and nothing is reported. Hiding the popup changes
    // nothing, and hiding b reaches 0 and raises the event once.
    EXPECT_EQ(allHide, 0);
    EXPECT_TRUE(GameUIPanelsManager::IsAnyPanelActive());
    popup->Hide();
    b->Hide();
    b->Hide();  // already closed: nothing
    EXPECT_EQ(allHide, 1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    EXPECT_FALSE(a->content->ActiveSelf());
    EXPECT_EQ(a->hidden, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(PanelsTest, APanelOnAnInactiveObjectNeitherOpensNorCloses) {
    CountingPanel* a = Panel("A");
    a->Show();
    a->gameObject()->SetActive(false);
    a->Hide();
    // A Hide on an inactive object is ignored, not postponed: the panel stays open, and a second
    // Hide is needed once the object is active again.
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(a->hidden, 0);
    a->gameObject()->SetActive(true);
    a->Hide();
    EXPECT_FALSE(a->IsActive());
    a->gameObject()->SetActive(false);
    a->Show();
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
}

TEST_F(PanelsTest, DestroyingAnOpenPanelLowersTheCount) {
    CountingPanel* a = Panel("A");
    CountingPanel* b = Panel("B");
    a->Show();
    b->Show();
    Destroy(a->gameObject());
    // The count is read after a frame, by which time the destruction has been carried out.
    Frames(1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
    Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    // Losing the last open panel by destruction is reported just like closing it with Hide.
    EXPECT_EQ(allHide, 1);
}

TEST_F(PanelsTest, SingletonStaticsActOnTheLiveInstanceOnly) {
    int opened = 0;
    UpgradePanel::ShowPanel();  // none yet: nothing happens
    // Without a live instance the registration is dropped, not kept for later. The step of 100
    // would make a call to this listener show up plainly in the counts below.
    UpgradePanel::RegisterOpenedListener(DelegateKey::Tagged(this, 5), [&] { opened += 100; });
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);

    GameObject* go = GameObject::Create("Upgrade");
    auto* panel = go->AddComponent<UpgradePanel>();
    ASSERT_EQ(UpgradePanel::Instance.Get(), panel);
    UpgradePanel::RegisterOpenedListener(DelegateKey::Tagged(this, 6), [&] { ++opened; });
    UpgradePanel::ShowPanel();
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(opened, 1);
    UpgradePanel::HidePanel();
    EXPECT_FALSE(panel->IsActive());
    UpgradePanel::ShowPanel();

    // The panel is destroyed while open, so the count must fall without a Hide. The final 2 comes
    // from the two shows on the live instance.
    Destroy(go);
    Frames(1);
    EXPECT_FALSE(UpgradePanel::Instance);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    UpgradePanel::HidePanel();
    EXPECT_EQ(opened, 2);
}

TEST_F(PanelsTest, AConnectorLendsItsPanelToAPanelEventWhileEnabled) {
    PanelEvent event;
    CountingPanel* a = Panel("A");
    auto* connector = a->gameObject()->AddComponent<UIPanelEventConnector>();
    // A connector hooks itself up when it is enabled, and it was enabled on being added, before it
    // had an event. Switching it off and on around the assignment makes it register with this one.
    connector->SetEnabled(false);
    connector->panelEvent = &event;
    connector->SetEnabled(true);
    event.Show();
    EXPECT_TRUE(a->IsActive());
    event.Hide();
    EXPECT_FALSE(a->IsActive());

    // Disabling drops both calls, even ones another connector stored since.
    int other = 0;
    event.RegisterShowListener([&] { ++other; });
    connector->SetEnabled(false);
    event.Show();
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(a->IsActive());
}

TEST_F(PanelsTest, AScreenFollowsItsTwoScriptableEventsUntilDestroyed) {
    ScriptableEvent show, hide;
    GameObject* go = GameObject::Create("Screen");
    // The object stays inactive while its fields are set, so the screen wakes with both events and
    // its content in place.
    go->SetActive(false);
    auto* screen = go->AddComponent<UIScreen>();
    screen->showEvent = &show;
    screen->hideEvent = &hide;
    // The content is not a child of the screen's object, so it outlives that object and can still
    // be checked after the destruction.
    screen->content = GameObject::Create("Screen content");
    go->SetActive(true);
    hide.Invoke();
    EXPECT_FALSE(screen->content->ActiveSelf());
    show.Invoke();
    EXPECT_TRUE(screen->content->ActiveSelf());
    GameObject* content = screen->content.Get();
    Destroy(go);
    Frames(1);
    // The content was last shown, so a hide that still reached the destroyed screen would turn it
    // off. The screen must let go of both events, because they exist independently of it.
    hide.Invoke();
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_FALSE(show.Event.HasListeners() || hide.Event.HasListeners());
}

}  // namespace
}  // namespace furrow
