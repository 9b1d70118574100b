/*
 * Publishes the UI components and the PanelEvent asset to the engine under string names, pairing
 * each name with a member pointer so that fields can be set and methods called by name. One
 * function does the work: it first runs the UI and animation registrations, then adds the
 * displayers, the panels, the event types and the settings widgets. It returns nothing; its effect
 * is on the engine's type registry, and a repeated call changes nothing.
 */
#include "game/ui/UiShellTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/content/FieldTraits.h"
#include "engine/ui/SpriteFieldTraits.h"
#include "engine/ui/UiTypes.h"
#include "game/ui/CapacityDisplayer.h"
#include "game/ui/DebugMenu.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelDisplayer.h"
#include "game/ui/MuteBtn.h"
#include "game/ui/PanelEvent.h"
#include "game/ui/Setting.h"
#include "game/ui/SettingBtn.h"
#include "game/ui/ShoppingPanel.h"
#include "game/ui/SliderManager.h"
#include "game/ui/StartPanel.h"
#include "game/ui/Thumbstick.h"
#include "game/ui/ToggleManager.h"
#include "game/ui/UIPanelEventConnector.h"
#include "game/ui/UIDisplayerBouncer.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UpgradePanel.h"

namespace furrow {

void RegisterUiShellTypes() {
    // The flag is set before the work starts, so a repeated call, even one made from inside the
    // two registrations below, returns at once and the chains run a single time.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterUiTypes();
    RegisterAnimationTypes();

    // The compiler checks the member pointer but not the string. Renaming a member breaks the
    // build here, while a changed string still compiles and merely stops matching the names stored
    // elsewhere.
    RegisterComponent<UIDisplayerBouncer>("UIDisplayerBouncer")
        .Field("tweener_FloatPrefab", &UIDisplayerBouncer::tweener_FloatPrefab)
        .Field("bounceCurve", &UIDisplayerBouncer::bounceCurve)
        .Field("bounceOffsetCurve", &UIDisplayerBouncer::bounceOffsetCurve)
        .Field("bounceOffsetPeak", &UIDisplayerBouncer::bounceOffsetPeak)
        .Field("bounceTime", &UIDisplayerBouncer::bounceTime);
    RegisterComponent<LevelDisplayer>("LevelDisplayer")
        .Field("resource", &LevelDisplayer::resource)
        .Field("icon", &LevelDisplayer::icon)
        .Field("amountText", &LevelDisplayer::amountText)
        .Field("uIDisplayerBouncer", &LevelDisplayer::uIDisplayerBouncer)
        .Field("levelUpSound", &LevelDisplayer::levelUpSound)
        .Method("AfterSplash", &LevelDisplayer::AfterSplash);
    RegisterComponent<CapacityDisplayer>("CapacityDisplayer")
        .Field("resource", &CapacityDisplayer::resource)
        .Field("icon", &CapacityDisplayer::icon)
        .Field("amountText", &CapacityDisplayer::amountText)
        .Field("uIDisplayerBouncer", &CapacityDisplayer::uIDisplayerBouncer);

    // Kept ahead of the four panels that inherit from it. A member added to this chain reaches
    // them through Inherit, so they list only what is their own: TapToStart for StartPanel,
    // nothing for the other three.
    RegisterComponent<GameUIPanel>("GameUIPanel")
        .Field("content", &GameUIPanel::content)
        .Method("Show", &GameUIPanel::Show)
        .Method("Hide", &GameUIPanel::Hide);
    RegisterComponent<StartPanel>("StartPanel")
        .Inherit<GameUIPanel>()
        .Method("TapToStart", &StartPanel::TapToStart);
    RegisterComponent<GamePlayPanel>("GamePlayPanel").Inherit<GameUIPanel>();
    RegisterComponent<ShoppingPanel>("ShoppingPanel").Inherit<GameUIPanel>();
    RegisterComponent<UpgradePanel>("UpgradePanel").Inherit<GameUIPanel>();

    // Registered as an asset rather than a component: it belongs to no scene object, and
    // connectors refer to it through their panelEvent field.
    RegisterAsset<PanelEvent>("PanelEvent")
        .Method("Show", &PanelEvent::Show)
        .Method("Hide", &PanelEvent::Hide)
        .Method("Clear", &PanelEvent::Clear);
    // uiPanel is public as well but is left out of this chain, so it cannot be set by name.
    RegisterComponent<UIPanelEventConnector>("UIPanelEventConnector")
        .Field("panelEvent", &UIPanelEventConnector::panelEvent);
    // Show and Hide are virtual, so a call through these member pointers reaches the override of a
    // derived screen.
    RegisterComponent<UIScreen>("UIScreen")
        .Field("eventThing", &UIScreen::eventThing)
        .Field("showEvent", &UIScreen::showEvent)
        .Field("hideEvent", &UIScreen::hideEvent)
        .Field("content", &UIScreen::content)
        .Method("Show", &UIScreen::Show)
        .Method("Hide", &UIScreen::Hide);

    RegisterComponent<Setting>("Setting")
        .Field("vibrationIcon", &Setting::vibrationIcon)
        .Field("soundIcon", &Setting::soundIcon)
        .Field("vibrateOff", &Setting::vibrateOff)
        .Field("vibrateOn", &Setting::vibrateOn)
        .Field("soundOff", &Setting::soundOff)
        .Field("soundOn", &Setting::soundOn)
        .Field("anim", &Setting::anim)
        .Method("OnGearClick", &Setting::OnGearClick)
        .Method("OnVibrateClick", &Setting::OnVibrateClick)
        .Method("OnSoundClick", &Setting::OnSoundClick);
    RegisterComponent<MuteBtn>("MuteBtn")
        .Field("muteImage", &MuteBtn::muteImage)
        .Field("muteSprite", &MuteBtn::muteSprite)
        .Field("unMuteSprite", &MuteBtn::unMuteSprite)
        .Method("OnClick", &MuteBtn::OnClick);
    RegisterComponent<Thumbstick>("Thumbstick")
        .Field("inputProvider", &Thumbstick::inputProvider)
        .Field("ring", &Thumbstick::ring)
        .Field("knob", &Thumbstick::knob)
        .Field("group", &Thumbstick::group)
        .Field("icon", &Thumbstick::icon)
        .Field("ringScale", &Thumbstick::ringScale)
        .Field("fadeInTime", &Thumbstick::fadeInTime)
        .Field("fadeOutTime", &Thumbstick::fadeOutTime)
        .Field("prefsKey", &Thumbstick::prefsKey)
        .Method("ToggleVisible", &Thumbstick::ToggleVisible);
    RegisterComponent<SettingBtn>("SettingBtn")
        .Field("content", &SettingBtn::content)
        .Method("OnClick", &SettingBtn::OnClick);
    // A name has to be unique only within its own type: "key", "defaultValue" and
    // "SetToDefaultValue" come back in ToggleManager, each bound to the member of the class that
    // opened the chain.
    RegisterComponent<SliderManager>("SliderManager")
        .Field("key", &SliderManager::key)
        .Field("text", &SliderManager::text)
        .Field("defaultValue", &SliderManager::defaultValue)
        .Field("displayMultiplier", &SliderManager::displayMultiplier)
        .Method("SetToDefaultValue", &SliderManager::SetToDefaultValue);
    RegisterComponent<ToggleManager>("ToggleManager")
        .Field("key", &ToggleManager::key)
        .Field("defaultValue", &ToggleManager::defaultValue)
        .Method("SetToDefaultValue", &ToggleManager::SetToDefaultValue);
    // Only methods are registered, so this component takes no values by name.
    RegisterComponent<DebugMenu>("DebugMenu")
        .Method("ToggleVisibility", &DebugMenu::ToggleVisibility)
        .Method("SetVisibility", &DebugMenu::SetVisibility)
        .Method("Hide", &DebugMenu::Hide);
}

}  // namespace furrow
