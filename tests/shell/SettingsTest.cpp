/*
 * Checks the controls that keep a choice in Prefs: the vibration and sound switches, the mute
 * button, and the toggle and slider bindings, together with the fold button and the debug menu.
 * Tests follow one path: store a value, build the object inactive, wire its fields, activate it,
 * then compare the control, the stored value and the audio system. The order matters, since these
 * components read their stored value as they wake or by their first frame. Some switches are
 * static, and ShellTest::TearDown puts them back between tests.
 */
#include <optional>

#include "engine/animation/Animation.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/ui/MuteBtn.h"
#include "game/ui/SettingBtn.h"
#include "game/ui/SliderManager.h"
#include "game/ui/ToggleManager.h"
#include "shell/ShellFixture.h"

namespace furrow {
namespace {

Sprite Named(const char* name) {
    return SpriteLibrary::Instance().Get(name);
}

class SettingsTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The gear test looks the clips up by these names. The Animation is given pointers to
        // these members, so they must live as long as the objects built by Settings().
        openClip.SetName("Setting_Open");
        openClip.length = 0.25f;
        closeClip.SetName("Setting_Close");
        closeClip.length = 0.25f;
    }
    // A settings panel as the level has it, made after the store holds what a test wants.
    Setting* Settings() {
        GameObject* go = Element("Settings", nullptr);
        // Activation comes last, so that the stored switches are read when the icons, sprites and
        // clips are already there to be set.
        go->SetActive(false);
        auto* anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->clips = {&openClip, &closeClip};
        auto* setting = go->AddComponent<Setting>();
        setting->vibrationIcon = Element("Vibrate", go)->AddComponent<Image>();
        setting->soundIcon = Element("Sound", go)->AddComponent<Image>();
        setting->vibrateOn = Named("vibrateOn");
        setting->vibrateOff = Named("vibrateOff");
        setting->soundOn = Named("soundOn");
        setting->soundOff = Named("soundOff");
        setting->anim = anim;
        go->SetActive(true);
        return setting;
    }
    AnimationClip openClip, closeClip;
};

TEST_F(SettingsTest, StoredSwitchesChooseTheIconsAndOnlyExactlyOneReadsOn) {
    struct Case {
        // An empty optional means that the key is not stored at all, which differs from storing 0.
        std::optional<int> vibrate, sound;
        bool vibrateOn, soundOn;
    };
    // A missing key reads as on, and of the stored values only 1 does: 2 and -1 both read as off
    // in the last case.
    const Case cases[] = {{std::nullopt, std::nullopt, true, true},
                          {0, 1, false, true},
                          {1, 0, true, false},
                          {2, -1, false, false}};
    for (const Case& c : cases) {
        // A missing value appears as 99 in the trace, so the first case prints 9999, the second 1,
        // the third 100 and the last 199.
        SCOPED_TRACE(c.vibrate.value_or(99) * 100 + c.sound.value_or(99));
        // Values from the previous case would otherwise remain, and an unset key would not really
        // be missing.
        Prefs::DeleteAll();
        if (c.vibrate) Prefs::SetInt("Vibrate", *c.vibrate);
        if (c.sound) Prefs::SetInt("Sound", *c.sound);
        Setting* setting = Settings();
        EXPECT_EQ(Setting::isVibrationOn, c.vibrateOn);
        EXPECT_EQ(Setting::isSoundOn, c.soundOn);
        EXPECT_EQ(setting->vibrationIcon->sprite, Named(c.vibrateOn ? "vibrateOn" : "vibrateOff"));
        EXPECT_EQ(setting->soundIcon->sprite, Named(c.soundOn ? "soundOn" : "soundOff"));
        EXPECT_EQ(audio->Muted(), !c.soundOn);
        EXPECT_FALSE(setting->isOpen);
        // The old panel is gone before the next case builds its own, so two of them never share
        // the static switches.
        Destroy(setting->gameObject());
        Frames(1);
    }
}

TEST_F(SettingsTest, TheSwitchesStoreOneOrZeroAndSoundOffSilencesEverything) {
    Setting* setting = Settings();
    // Nothing is stored yet, so the switch begins as on and the first click turns it off.
    setting->OnSoundClick();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(audio->Muted());
    EXPECT_EQ(setting->soundIcon->sprite, Named("soundOff"));
    setting->OnSoundClick();
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 1);
    EXPECT_FALSE(audio->Muted());

    setting->OnVibrateClick();
    EXPECT_EQ(Prefs::GetInt("Vibrate", -1), 0);
    EXPECT_FALSE(Setting::isVibrationOn);
    EXPECT_EQ(setting->vibrationIcon->sprite, Named("vibrateOff"));
    EXPECT_FALSE(audio->Muted());  // vibration has nothing to do with sound
}

TEST_F(SettingsTest, TheGearPlaysOpenThenClose) {
    Setting* setting = Settings();
    auto* anim = setting->GetComponent<Animation>();
    setting->OnGearClick();
    EXPECT_TRUE(setting->isOpen);
    EXPECT_TRUE(anim->IsPlaying("Setting_Open"));
    // No frame runs between the clicks, so the second one has to switch to the closing clip while
    // the opening one is still playing.
    setting->OnGearClick();
    EXPECT_FALSE(setting->isOpen);
    EXPECT_TRUE(anim->IsPlaying("Setting_Close"));
}

TEST_F(SettingsTest, AnAudioManagerAloneHonoursTheStoredSoundSwitch) {
    Prefs::SetInt("Sound", 0);
    // The value is stored first because the manager wakes as soon as it is added to an active
    // object. There is no settings panel in this test, so the manager has to read the switch
    // itself.
    GameObject::Create("Audio")->AddComponent<AudioManager>();
    EXPECT_TRUE(audio->Muted());
}

TEST_F(SettingsTest, TheMuteButtonTogglesThePlayersSettingAndTwiceRestoresIt) {
    GameObject* go = GameObject::Create("Audio");
    // The player applies its stored setting to its source when it wakes, so the source is assigned
    // while the object is inactive.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    go->AddComponent<AudioPlayer>()->audioSource = source;
    go->SetActive(true);
    GameObject* buttonObject = Element("Mute", nullptr);
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<MuteBtn>();
    button->muteImage = buttonObject->AddComponent<Image>();
    button->muteSprite = Named("soundOff");
    button->unMuteSprite = Named("soundOn");
    buttonObject->SetActive(true);
    Frames(1);
    EXPECT_EQ(button->muteImage->sprite, Named("soundOn"));

    button->OnClick();
    // This key stores whether the player is muted, so 1 means silent. The "Sound" key runs the
    // other way, with 1 for audible.
    EXPECT_EQ(Prefs::GetInt("AudioPlayer", -1), 1);
    EXPECT_TRUE(source->mute);
    EXPECT_EQ(button->muteImage->sprite, Named("soundOff"));
    EXPECT_FALSE(audio->Muted());  // only the player's own source follows it
    button->OnClick();
    EXPECT_EQ(Prefs::GetInt("AudioPlayer", -1), 0);
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(button->muteImage->sprite, Named("soundOn"));
}

TEST_F(SettingsTest, AToggleBindingReadsByTheBooleanRuleAndStoresChanges) {
    // With a default of true, the stored 2 tests two rules at once: a stored value beats the
    // default, and anything other than 1 reads as off.
    Prefs::SetInt("ShowHints", 2);
    GameObject* go = Element("Hints", nullptr);
    go->SetActive(false);
    auto* toggle = go->AddComponent<Toggle>();
    auto* binding = go->AddComponent<ToggleManager>();
    binding->key = "ShowHints";
    binding->defaultValue = true;
    std::vector<bool> heard;
    // The listener is added before activation so that it also hears the first value being raised.
    toggle->onValueChanged.AddListener(DelegateKey::Tagged(this, 1),
                                       [&](bool v) { heard.push_back(v); });
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(heard, std::vector<bool>{false});  // raised once before the first frame
    // That first raise also writes back, so the stored 2 has become a plain 0.
    EXPECT_EQ(Prefs::GetInt("ShowHints", -1), 0);

    toggle->SetIsOn(true);
    EXPECT_EQ(Prefs::GetInt("ShowHints", -1), 1);
    // The toggle is turned off first, so returning to the default is a real change that has to be
    // stored.
    toggle->SetIsOn(false);
    binding->SetToDefaultValue();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Prefs::GetInt("ShowHints", -1), 1);
}

TEST_F(SettingsTest, ASliderBindingStoresItsValueAndShowsTenthsRoundedHalfToEven) {
    struct Case {
        float multiplier, value;
        const char* shown;
    };
    // 0.25 and 0.75 are exact in binary, so they are true ties: 2.5 tenths goes to the even 2 and
    // 7.5 tenths to the even 8. With the multiplier, 10 * 0.253 = 2.53 shows as 2.5, and a whole
    // number shows no decimal.
    const Case cases[] = {{1, 0.25f, "0.2"}, {1, 0.75f, "0.8"}, {10, 0.253f, "2.5"}, {1, 1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Prefs::SetFloat("Volume", c.value);
        GameObject* go = Element("Volume", nullptr);
        go->SetActive(false);
        auto* slider = go->AddComponent<Slider>();
        auto* binding = go->AddComponent<SliderManager>();
        binding->key = "Volume";
        binding->defaultValue = 0.5f;
        binding->displayMultiplier = c.multiplier;
        binding->text = Element("Label", go)->AddComponent<Text>();
        go->SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
        EXPECT_EQ(binding->text->GetText(), c.shown);
        Destroy(go);
        Frames(1);
    }
}

TEST_F(SettingsTest, ASliderBindingGoesBackToItsDefault) {
    GameObject* go = Element("Volume", nullptr);
    go->SetActive(false);
    auto* slider = go->AddComponent<Slider>();
    auto* binding = go->AddComponent<SliderManager>();
    binding->key = "Volume";
    binding->defaultValue = 0.5f;
    go->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);  // nothing stored: the default
    // No frame runs after this call, so the binding has to store the value from the change itself.
    slider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.9f);
    binding->SetToDefaultValue();
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.5f);
}

TEST_F(SettingsTest, TheFoldButtonStartsFoldedAndTheDebugMenuKeepsItsChoiceAcrossScenes) {
    GameObject* area = GameObject::Create("Area");
    auto* fold = GameObject::Create("Fold")->AddComponent<SettingBtn>();
    // The area is a separate object, so the button itself stays active while its content is folded
    // away.
    fold->content = area;
    Frames(1);
    EXPECT_FALSE(area->ActiveSelf());
    fold->OnClick();
    EXPECT_TRUE(area->ActiveSelf());

    // The menu is built the same way twice to stand for two scenes. The Image gives the element an
    // area that a raycast can hit.
    auto menu = [this] {
        GameObject* go = Element("Debug", nullptr);
        go->AddComponent<Image>();
        auto* group = go->AddComponent<CanvasGroup>();
        go->AddComponent<DebugMenu>();
        return group;
    };
    CanvasGroup* first = menu();
    Frames(1);
    // Hiding works through the canvas group and leaves the object active, so both fields matter:
    // alpha removes the picture and blocksRaycasts lets presses through.
    EXPECT_EQ(first->alpha, 0.0f);
    EXPECT_FALSE(first->blocksRaycasts);
    EXPECT_EQ(ui.Raycast(CentreOf(first->gameObject())),
              nullptr);  // hidden: the press is the game's
    first->GetComponent<DebugMenu>()->ToggleVisibility();
    EXPECT_EQ(first->alpha, 1.0f);
    EXPECT_NE(ui.Raycast(CentreOf(first->gameObject())), nullptr);

    Destroy(first->gameObject());
    CanvasGroup* second = menu();  // as in the next scene
    Frames(1);
    // The choice lives in the static DebugMenu::visible, so the new menu takes it over though the
    // first was destroyed.
    EXPECT_EQ(second->alpha, 1.0f);
    EXPECT_TRUE(second->blocksRaycasts);
}

}  // namespace
}  // namespace furrow
