/*
 * Tests the pop-up text that rises over enemies: a kill creates one with a caption, which moves up
 * and removes itself, and Show turns a number or a string into text and colour. The first test
 * runs a whole enemy world over time; the second calls Show directly on a bare label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/enemies/EnemyWorld.h"
#include "gluebound/flow/GameModel.h"
#include "gluebound/ui/Popup.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "support/StandInGameModelSource.h"

namespace gluebound {
namespace {

TEST(Popup, AKilledEnemyShowsOneOfItsCaptionsThatHopsUpAndGoes) {
  test::EnemyWorld w;
  gb::LogCapture log;
  GameModel model;
  model.Level = 2;
  test::PutGameModel(w.engine, &model);
  w.Ground();
  Enemy* enemy = w.Spawn({0, 0, 3});
  w.Frames(2);
  enemy->Kill({0, 0, 1});
  DamagePopup* popup = enemy->gameObject().GetComponentInChildren<DamagePopup>();
  ASSERT_NE(popup, nullptr) << "the caption pop-up";
  // The Ref turns false once the pop-up is destroyed, which the raw pointer can't tell. After the
  // last wait only the Ref may be used.
  const gb::Ref<DamagePopup> ref = popup;
  const std::vector<std::string>& captions = enemy->announcers;
  ASSERT_NE(popup->TextMesh.Get(), nullptr);
  EXPECT_NE(std::find(captions.begin(), captions.end(), popup->TextMesh->text), captions.end());
  const float startY = popup->transform().position().y;
  w.Seconds(0.5);
  EXPECT_GT(popup->transform().position().y, startY + 0.5f) << "it hopped up";
  w.Seconds(1.0);
  EXPECT_FALSE(ref) << "and went";
  EXPECT_FALSE(log.Contains("caption pop-up"));
}

TEST(Popup, ANumberShowsItsWholePartWithASignColour) {
  test::EnemyWorld w;
  gb::GameObject* o = w.engine.CreateGameObject("popup");
  auto* label = o->AddComponent<gb::UiText>();
  auto* popup = o->AddComponent<DamagePopup>();
  struct Case {
    float damage;
    const char* text;
    gb::Color DamagePopup::*colour;
  };
  // The fraction is cut off towards zero, not rounded: 2.9 gives +2 and -3.7 gives -3. Zero
  // carries no sign and takes the regular colour.
  const Case cases[] = {{2.9f, "+2", &DamagePopup::PositiveColor},
                        {-3.7f, "-3", &DamagePopup::NegativeColor},
                        {0, "0", &DamagePopup::RegularColor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // The same pop-up is reused for all rows, so Show has to replace both text and colour.
    popup->Show(c.damage, true, true);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, popup->*c.colour);
  }
  popup->Show("Stuck!");
  EXPECT_EQ(label->text, "Stuck!");
  EXPECT_EQ(label->color, popup->RegularColor);
}

}  // namespace
}  // namespace gluebound
