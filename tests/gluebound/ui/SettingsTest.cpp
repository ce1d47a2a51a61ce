/*
 * Covers the settings panel with its sliding switches, the sound button, the shop badge, the
 * tutorial hint and the damage popup. Most tests start from SettingsWorld, which adds the settings
 * template to the screens and runs to the start menu. They press buttons, step frames and compare
 * the views with the game model and the audio volume. The model is the shared state: the panel's
 * switch and the sound button both write SoundEnabled, and each has to show what the other wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gluebound/ui/NotificationIcon.h"
#include "gluebound/ui/Popup.h"
#include "gluebound/ui/Settings.h"
#include "gluebound/ui/Settings_Slider.h"
#include "gluebound/ui/SoundButtonView.h"
#include "gluebound/ui/TutorialView.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/publisher/RemoteConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ScreensWorld.h"

namespace gluebound {
namespace {

// Counts the info lines that are exactly CLICK. The log covers the whole test, so callers take the
// count beforehand and compare the difference.
int Clicks(const gb::LogCapture& log) {
  const auto lines = log.Texts(gb::LogLevel::Info);
  return static_cast<int>(std::count(lines.begin(), lines.end(), std::string("CLICK")));
}

/// The shipped screens and settings template at the start menu of level index 1.
struct SettingsWorld : test::ScreensWorld {
  explicit SettingsWorld(const std::string& remote = "{}") : ScreensWorld(1) {
    // The remote values are loaded before the settings template comes in and before the frames
    // below run. The base class has already instantiated the screens by then, so what they take
    // from these values must be read later than that.
    EXPECT_TRUE(ctx.platform.remoteConfig().LoadJson(remote));
    gb::Instantiate("templates/ui/Settings.json");
    settings = View<Settings>();
    EXPECT_NE(settings, nullptr);
    EXPECT_TRUE(RunUntil(GameState::StartMenu));
    Frames(1);
  }
  Settings_Slider& Sound() const { return *settings->SoundSlider; }
  bool PanelOn() const { return settings->ViewPanel->activeSelf(); }
  float WindowScale() const { return settings->Window->transform().localScale().x; }
  Settings* settings = nullptr;
};

TEST(Settings, OpensGrowingClosesBackwardsAndGoesOffAfterAFifthOfRealTimeEvenWhenTheGameIsPaused) {
  SettingsWorld w;
  ASSERT_TRUE(test::ScreensWorld::Shown(w.settings->OpenButton));
  EXPECT_FALSE(w.PanelOn());
  test::ScreensWorld::Click(w.settings->OpenButton);
  EXPECT_TRUE(w.PanelOn());
  w.Seconds(0.35);
  EXPECT_FLOAT_EQ(w.WindowScale(), 1.0f);
  EXPECT_FLOAT_EQ(w.settings->ViewPanel->GetComponent<gb::CanvasGroup>()->alpha, 1.0f);

  w.engine.time().timeScale = 0;  // the close runs on real time
  test::ScreensWorld::Click(w.settings->CloseButton);
  // Brackets the end of the close in frames: Seconds rounds 0.25 s to 15 frames, with the panel
  // still on, and 0.07 s to 4 more, after which it is off.
  w.Seconds(0.25);
  EXPECT_TRUE(w.PanelOn());
  EXPECT_LT(w.WindowScale(), 0.9f) << "playing backwards";
  w.Seconds(0.07);
  EXPECT_FALSE(w.PanelOn());
  EXPECT_NEAR(w.WindowScale(), 0.6f, 1e-4f);
  w.engine.time().timeScale = 1;

  // Open again: it grows again from the start; a press of the open button on an open panel closes it.
  w.settings->Show();
  w.Seconds(0.35);
  EXPECT_FLOAT_EQ(w.WindowScale(), 1.0f);
  w.settings->OnShow_Clicked();
  EXPECT_TRUE(w.settings->IsHiding());
  w.Seconds(0.35);
  EXPECT_FALSE(w.PanelOn());
}

TEST(Settings, LeavingTheStartMenuClosesThePanelAtOnceAndHidesTheOpenButton) {
  SettingsWorld w;
  w.settings->Show();
  // Leaves the panel in the middle of growing. The half second at the end then shows that no
  // leftover of that animation switches it on again.
  w.Seconds(0.1);
  w.controller->BeginGame();
  EXPECT_FALSE(w.PanelOn()) << "at once, no backwards animation";
  EXPECT_FALSE(w.settings->IsHiding());
  EXPECT_FALSE(test::ScreensWorld::Shown(w.settings->OpenButton));
  w.Seconds(0.5);
  EXPECT_FALSE(w.PanelOn());
}

TEST(Settings, ASwitchPressedTwiceWithinItsSlideChangesTheSettingOnceAndSlidesTheKnobToItsMirror) {
  SettingsWorld w;
  w.settings->Show();
  Settings_Slider& sound = w.Sound();
  const glm::vec2 on = sound.Slider->GetComponent<gb::UiRect>()->anchoredPosition;
  // The knob must not rest at zero, where its position and its mirror would be the same point and
  // the last check on it would pass without any movement.
  ASSERT_NE(on, glm::vec2(0.0f));
  ASSERT_TRUE(w.model.SoundEnabled);
  const int clicks = Clicks(w.log);

  sound.OnButtonClicked();
  // Times from the first press: at 3 frames (0.05 s) the second press counts as a click but
  // changes no setting, at 7 frames (0.117 s) the backgrounds have swapped, and at 13 frames
  // (0.217 s) the slide is over. isSlided is true while the knob is on its way, not once it has
  // arrived.
  w.Frames(3);
  sound.OnButtonClicked();  // 0.05 s later: only the click
  EXPECT_EQ(Clicks(w.log), clicks + 2);
  EXPECT_FALSE(w.model.SoundEnabled);
  EXPECT_EQ(w.ctx.platform.audio().masterVolume(), 0.0f);
  EXPECT_TRUE(sound.Back_ON->activeSelf()) << "the backgrounds wait 0.1 s";
  w.Frames(4);
  EXPECT_FALSE(sound.Back_ON->activeSelf());
  EXPECT_TRUE(sound.Back_OFF->activeSelf());
  EXPECT_TRUE(sound.isSlided());
  w.Frames(6);
  EXPECT_FALSE(sound.isSlided());
  EXPECT_EQ(sound.Slider->GetComponent<gb::UiRect>()->anchoredPosition, -on);

  sound.OnButtonClicked();
  EXPECT_TRUE(w.model.SoundEnabled);
  EXPECT_EQ(w.ctx.platform.audio().masterVolume(), 1.0f);
  w.settings->VibrateSlider->OnButtonClicked();
  EXPECT_FALSE(w.model.VibrationEnabled);
}

TEST(Settings, TheSwitchesShowWhatTheSoundButtonWroteEachTimeThePanelOpens) {
  SettingsWorld w;
  SoundButtonView* button = w.View<SoundButtonView>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsVisible());
  // Opens and closes the panel once before the sound button is used, so the later Show has to read
  // the model again and cannot pass on what it picked up at the first opening.
  w.settings->Show();
  w.settings->Hide();
  w.Seconds(0.4);

  test::ScreensWorld::Click(button->image->gameObject().GetComponent<gb::UiButton>());
  EXPECT_FALSE(w.model.SoundEnabled);
  EXPECT_EQ(button->image->sprite, button->off);
  EXPECT_EQ(w.ctx.platform.audio().masterVolume(), 0.0f);
  w.settings->Show();
  Settings_Slider& sound = w.Sound();
  EXPECT_FALSE(sound.isOn());
  EXPECT_TRUE(sound.Back_OFF->activeSelf());
  sound.OnButtonClicked();  // one press turns it back on, not off twice
  EXPECT_TRUE(w.model.SoundEnabled);
  // The model changes within the press itself, but the button's sprite is checked after a frame.
  w.Frames(1);
  EXPECT_EQ(button->image->sprite, button->on) << "the button follows the panel's switch";

  w.controller->BeginGame();
  w.Frames(1);
  EXPECT_FALSE(button->IsVisible());
}

TEST(Settings, WithTheRemoteMuteSwitchTheSoundButtonIsGoneAndThePanelStillTogglesSound) {
  SettingsWorld w(R"({"B_SOUN_MUTE": true})");
  // The search includes inactive objects, so null means that the button does not exist, not that
  // it is merely hidden.
  EXPECT_EQ(w.View<SoundButtonView>(), nullptr);
  w.settings->Show();
  w.Sound().OnButtonClicked();
  EXPECT_FALSE(w.model.SoundEnabled);
  EXPECT_EQ(w.ctx.platform.audio().masterVolume(), 0.0f);
}

TEST(NotificationIcon, LightsWhenARandomTapeBecomesAffordableAndOnlyThen) {
  SettingsWorld w;
  // The shop button carries the badge; it shows once a shop screen is in the scenes.
  gb::UiButton& shopButton = *w.View<StartView>()->ShopButton;
  shopButton.SetVisible(true);
  NotificationIcon* badge = w.View<NotificationIcon>();
  ASSERT_NE(badge, nullptr);
  ASSERT_TRUE(badge->attention().IsActive()) << "wiggling";
  // One owned tape: a random one costs 500, or 250 with the rewarded discount.
  struct Step {
    const char* what;
    int money;
    bool clearByShop;
    bool badge;
  };
  // The steps share one world, so each builds on the last and their order matters. After the shop
  // clears the badge, 500 again does not relight it. Money has to fall below the discounted 250
  // first, as 200 does; then 300 counts as newly affordable and lights it.
  const Step steps[] = {
      {"now affordable", 500, false, true},
      {"the same again", 500, false, true},
      {"opened in the shop", 500, true, false},
      {"still affordable: stays off", 500, false, false},
      {"below the discounted price", 200, false, false},
      {"affordable at the discount", 300, false, true},
  };
  EXPECT_FALSE(badge->img->activeSelf());
  ASSERT_EQ(w.shop->GetTapeUnlockPrice(false), 500);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    w.model.Money = s.money;
    w.model.Shop();
    if (s.clearByShop) w.shop->ClearNewItems();
    w.model.StartMenu();
    shopButton.SetVisible(true);
    w.Frames(1);
    EXPECT_EQ(badge->img->activeSelf(), s.badge);
  }
  const gb::Ref<gb::GameObject> img = badge->img;
  w.engine.Destroy(img.Get());
  w.Frames(2);
  EXPECT_FALSE(badge->attention().IsActive()) << "the wiggle goes with the badge";
}

TEST(TutorialView, HidesWhenThePointerIsReleased) {
  SettingsWorld w;
  gb::GameObject* o = w.engine.CreateGameObject("Hint");
  gb::GameObject* view = w.engine.CreateGameObject("View");
  view->transform().SetParent(&o->transform(), false);
  auto* hint = o->AddComponent<TutorialView>();
  hint->Show();
  // Pointer events are filed under a frame number, and the next frame to run is frameCount + 1.
  // The pointer is then held for three frames, which shows that a press alone does not hide the
  // hint.
  w.ctx.input.Press(w.engine.time().frameCount + 1, {540, 300});
  w.Frames(3);
  EXPECT_TRUE(hint->IsVisible());
  w.ctx.input.Release(w.engine.time().frameCount + 1);
  w.Frames(1);
  EXPECT_FALSE(hint->IsVisible());
}

TEST(DamagePopup, NumbersThatNoIntHoldsShowZeroOrSaturate) {
  gb::test::TestContext ctx;
  gb::GameObject* o = ctx.engine.CreateGameObject("popup");
  auto* label = o->AddComponent<gb::UiText>();
  auto* popup = o->AddComponent<DamagePopup>();
  struct Case {
    float damage;
    const char* text;
    gb::Color DamagePopup::*colour;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // NaN and both infinities show a plain 0 in the regular colour. Finite values beyond the range
  // of int stop at its ends, since C++ leaves such a conversion undefined. The sign and colour
  // come from the float before it is cut to a whole number, so 0.5 reads +0 in the positive
  // colour.
  const Case cases[] = {{std::nanf(""), "0", &DamagePopup::RegularColor},
                        {inf, "0", &DamagePopup::RegularColor},
                        {-inf, "0", &DamagePopup::RegularColor},
                        {1e10f, "+2147483647", &DamagePopup::PositiveColor},
                        {-1e10f, "-2147483648", &DamagePopup::NegativeColor},
                        {0.5f, "+0", &DamagePopup::PositiveColor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    popup->Show(c.damage, false, false);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, popup->*c.colour);
  }
}

}  // namespace
}  // namespace gluebound
