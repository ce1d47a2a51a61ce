/*
 * Checks how the gun in the player's hand follows the shop's selection, and how its wheel and skin
 * react. The world's constructor only fills the shop with items; Begin then starts the shop,
 * builds level, player, hand and picker, and has to be called before a test looks at the gun. From
 * there a purchase travels through the shop to the picker, which changes the gun in the hand and
 * the tape template of the level. The log is captured throughout, so that messages that must come
 * once can be counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/level/LevelController.h"
#include "gluebound/player/GunPicker.h"
#include "gluebound/player/Player.h"
#include "gluebound/player/TapeGun.h"
#include "gluebound/shop/ShopRig.h"
#include "platform/core/Log.h"
#include "platform/math/MathEx.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

constexpr float kGunFrame = 1.0f / 60;

/// A shop with the shipped guns' templates, a player with a hand and a level controller; the
/// picker on the player puts its gun in the hand.
struct GunWorld : test::ShopRig {
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  Player* player = nullptr;
  gb::GameObject* hand = nullptr;
  LevelController* level = nullptr;
  GunPicker* picker = nullptr;
  gb::MaterialAsset* coral = nullptr;
  gb::MaterialAsset* mint = nullptr;

  // Game level 0 is the one in which the gun is hidden, so the default of 1 gives a visible gun.
  explicit GunWorld(int gameLevel = 1) {
    engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
    game.Level = gameLevel;
    coral = engine.assets().Load<gb::MaterialAsset>("materials/tape/StripesCoral.json");
    mint = engine.assets().Load<gb::MaterialAsset>("materials/tape/StripesMint.json");
    // The two tapes carry different materials, so comparing the gun's skin with coral or mint
    // tells which tape it wears.
    Add("T0", ItemType::Tape, [this](ItemModel& m) {
      m.IsDefault = true;
      m.SkinGunMaterial = coral;
    });
    Add("T1", ItemType::Tape, [this](ItemModel& m) { m.SkinGunMaterial = mint; });
    Add("Default", ItemType::Gun, [](ItemModel& m) { m.IsDefault = true; });
    Add("Balloon", ItemType::Gun);
    Add("Electric", ItemType::Gun);
    // Still of the gun kind, but with no template to make a gun from: the case in which Spawn must
    // leave the hand as it is.
    Add("Broken", ItemType::Gun, [](ItemModel& m) { m.GunPrefab.clear(); });
  }
  // The picker comes last, when the shop, level, player and hand it works with exist. The closing
  // frame gives it the chance to fill the hand before the test looks.
  GunWorld& Begin() {
    Start();
    level = engine.CreateGameObject("level")->AddComponent<LevelController>();
    player = engine.CreateGameObject("player")->AddComponent<Player>();
    hand = engine.CreateGameObject("hand");
    hand->transform().SetParent(&player->transform(), false);
    hand->transform().SetLocalPosition({0.3f, 1, 0});
    picker = AddConfigured<GunPicker>(engine, "picker", [this](GunPicker& p) { p.container = hand; });
    picker->transform().SetParent(&player->transform(), false);
    Frames(1);
    return *this;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kGunFrame);
  }
  TapeGun* Held() const { return player->TapeGun.Get(); }
  // Needs a gun in hand with a skin renderer; check Held for null first.
  gb::MaterialAsset* Skin() const { return Held()->Skinable->materialAsset(); }
};

TEST(GunPicker, PutsTheSelectedGunInTheHandAndHandsItsTapeToTheLevel) {
  GunWorld w;
  w.Begin();
  ASSERT_NE(w.Held(), nullptr);
  EXPECT_EQ(w.Held()->transform().parent(), &w.hand->transform());
  EXPECT_EQ(w.Held()->gameObject().name(), "DefaultGun");
  EXPECT_TRUE(w.Held()->gameObject().activeSelf());
  EXPECT_EQ(w.level->TapePrefab, "templates/guns/DefaultTape.json");
  EXPECT_EQ(w.Skin(), w.coral) << "wears the selected tape";

  // Selecting a tape re-skins the gun at once; selecting a gun replaces gun and tape at once.
  w.shop->PurchaseItem(w.Item("T1"), false);
  EXPECT_EQ(w.Skin(), w.mint);
  const gb::Ref<TapeGun> old = w.Held();
  w.shop->PurchaseItem(w.Item("Electric"), false);
  // Checked without a frame in between: the purchase itself has to remove the old gun, or two guns
  // would hang in the hand.
  EXPECT_FALSE(old);
  ASSERT_NE(w.Held(), nullptr);
  EXPECT_EQ(w.Held()->gameObject().name(), "ElectricGun");
  EXPECT_EQ(w.level->TapePrefab, "templates/guns/ElectricTape.json");
  w.Frames(1);
  // The tape was bought before this gun existed, so the skin must come from the current selection
  // and not from a purchase event.
  EXPECT_EQ(w.Skin(), w.mint) << "the new gun wears the selected tape too";
  EXPECT_FALSE(w.log.Contains("GunPicker")) << "nothing missing";
}

TEST(GunPicker, InTheFirstLevelTheGunIsHiddenButItsTapeIsThrown) {
  GunWorld w(/*gameLevel=*/0);
  w.Begin();
  ASSERT_NE(w.Held(), nullptr);
  EXPECT_FALSE(w.Held()->gameObject().activeSelf());
  EXPECT_EQ(w.level->TapePrefab, "templates/guns/DefaultTape.json");
}

TEST(GunPicker, AGunItemWithoutTemplatesOrOfTheWrongKindKeepsTheGunInHand) {
  GunWorld w;
  w.Begin();
  const gb::Ref<TapeGun> held = w.Held();
  // The gun template is still good and only the tape's is missing. The picker may not swap the gun
  // and then fail on the tape, which would leave a balloon gun throwing default tapes.
  w.Item("Balloon").TapePrefab = "templates/guns/NoSuchTape.json";
  // The second round repeats each failure, so that a message logged on every attempt would be
  // counted twice below.
  for (int i = 0; i < 2; ++i) {
    w.picker->Spawn(&w.Item("Broken"));
    w.picker->Spawn(&w.Item("Balloon"));
    w.picker->Spawn(&w.Item("T1"));
    w.picker->Spawn(nullptr);
  }
  w.Frames(1);
  EXPECT_TRUE(held);
  // Same object, not merely another gun made from the same template.
  EXPECT_EQ(w.Held(), held.Get());
  EXPECT_EQ(w.level->TapePrefab, "templates/guns/DefaultTape.json");
  int named = 0, failed = 0;
  for (const auto& line : w.log.Lines()) {
    // A match adds one and a miss zero, so each sum is the number of lines holding that text.
    named += line.text.find("'Broken' names no gun") != std::string::npos;
    failed += line.text.find("NoSuchTape.json") != std::string::npos;
  }
  EXPECT_EQ(named, 1) << "said once";
  EXPECT_EQ(failed, 1) << "said once";
}

TEST(GunPicker, TheStartMenuBringsBackTheGunBeforeASingleLevelOne) {
  GunWorld w;
  w.Begin();
  w.shop->PurchaseItemForSingleLevel(w.Item("Balloon"));
  EXPECT_EQ(w.Held()->gameObject().name(), "BalloonGun");
  w.game.LoadLevel();
  // The single-level gun is in use until the start menu; going there must restore both the gun and
  // the level's tape.
  w.game.StartMenu();
  EXPECT_EQ(w.Held()->gameObject().name(), "DefaultGun");
  EXPECT_EQ(w.level->TapePrefab, "templates/guns/DefaultTape.json");
}

TEST(TapeGun, TheWheelTurnsBackWhileTheTapeGrowsAndForthWhileItShrinks) {
  GunWorld w;
  w.Begin();
  TapeGun* gun = w.Held();
  gb::Transform& wheel = gun->TapeWheel->transform();
  const glm::quat rest = wheel.localRotation();
  struct Drag {
    float usedDistance;  // previous length minus the new one
    float sign;          // of the wheel's turn about its z
  };
  // A tape growing by 0.2 gives -0.2 and a negative turn; one shrinking by 0.2 gives +0.2 and a
  // positive turn.
  for (const Drag& d : {Drag{-0.2f, -1}, Drag{+0.2f, +1}}) {
    SCOPED_TRACE(d.usedDistance);
    // Each drag starts from rest, otherwise the second turn would be measured on top of the first.
    wheel.SetLocalRotation(rest);
    for (int i = 0; i < 5; ++i) {
      gun->Rotate(d.usedDistance);
      w.Frames(1);
    }
    // The turn relative to rest, in the wheel's own axes, so the way the gun is held does not
    // enter into it.
    glm::quat turn = glm::inverse(rest) * wheel.localRotation();
    if (turn.w < 0) turn = -turn;  // the short way round
    // For a turn about z alone, z is the sine and w the cosine of half the angle: 30 degrees gives
    // sin 15 and cos 15, and doubling the arctangent gives 30 again. The checks on x and y below
    // confirm that there is no other axis.
    const float angle = 2 * std::atan2(turn.z, turn.w);
    EXPECT_GT(angle * d.sign, 0.01f);
    EXPECT_NEAR(turn.x, 0, 1e-4);
    EXPECT_NEAR(turn.y, 0, 1e-4);
  }
  // The player forwards every drag frame to the gun in hand.
  wheel.SetLocalRotation(rest);
  w.player->OnUseTape(-0.2f);
  // Reads the target right after the call, with no frame run, so this checks the forwarding and
  // not the wheel's motion.
  EXPECT_LT(gun->targetWheelRotation().z - gb::QuatToEuler(rest).z, 0);
}

}  // namespace
}  // namespace gluebound

namespace gluebound {
namespace {

TEST(TapeGun, AGunWithoutWheelOrSkinRendererSkipsThoseStepsAndSaysSoOnce) {
  GunWorld w;
  w.Begin();
  // Added straight to an empty object rather than made from a template, so neither the wheel nor
  // the skin renderer is set.
  auto* bare = w.engine.CreateGameObject("bare gun")->AddComponent<TapeGun>();
  // Three rounds, while each missing part may be reported only once.
  for (int i = 0; i < 3; ++i) {
    bare->Rotate(-0.2f);
    bare->SetTape(w.Item("T1"));
    w.Frames(1);
  }
  int wheel = 0, skin = 0;
  for (const auto& line : w.log.Lines()) {
    wheel += line.text.find("without a wheel") != std::string::npos;
    skin += line.text.find("without a skin renderer") != std::string::npos;
  }
  EXPECT_EQ(wheel, 1);
  EXPECT_EQ(skin, 1);
}

}  // namespace
}  // namespace gluebound
