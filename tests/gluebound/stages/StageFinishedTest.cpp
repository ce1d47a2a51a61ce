/*
 * Checks the celebration after a stage: confetti at once, a hopping caption a second later, and
 * the win sounds after the level's last stage. CelebrationRig wires a StageFinished by hand with
 * two stages, and the last test loads the shipped template instead. Clear begins a stage and kills
 * its enemies, which completes it and sets off the celebration. Time is counted in frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gluebound/stages/StageFinished.h"
#include "gluebound/stages/StageRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/scene/Instantiate.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

using test::StageRig;

/// Two stages, the first one not celebrated, and the level's celebration with a confetti burst
/// of two colours, a caption on a screen canvas and the win sounds.
struct CelebrationRig : test::StageRig {
  Stage* quiet = MakeStage("Quiet", {{0, 0, 0}});
  Stage* loud = MakeStage("Loud", {{0, 0, 0}});
  // The samples are all zero, so the clips are silent. The tests know them by name alone. The rig
  // owns both clips, and StageFinished gets plain pointers to them.
  std::unique_ptr<gb::AudioClip> confetti = gb::AudioClip::FromSamples("confetti", 8000, 1, std::vector<std::int16_t>(800));
  std::unique_ptr<gb::AudioClip> win = gb::AudioClip::FromSamples("win", 8000, 1, std::vector<std::int16_t>(800));
  StageFinished* finished = nullptr;
  gb::ParticleSystem* fx = nullptr;
  gb::ParticleSystem* secondColour = nullptr;
  gb::UiText* label = nullptr;
  gb::UiRect* labelRect = nullptr;

  CelebrationRig() {
    // Turns off the confetti and caption for this stage, but it still counts towards the level's
    // last stage, which sets off the win sounds.
    quiet->ShowConfetti = false;
    gb::GameObject* root = ctx.engine.CreateGameObject("StageFinished");
    fx = Child(root, "Confetti")->AddComponent<gb::ParticleSystem>();
    // Placed beneath the first system and not set on StageFinished, so its particles show that the
    // burst reaches children.
    secondColour = Child(&fx->gameObject(), "Blue")->AddComponent<gb::ParticleSystem>();
    for (gb::ParticleSystem* p : {fx, secondColour}) {
      // Without this the systems could start by themselves, and a particle count would no longer
      // prove a celebration.
      p->playOnAwake = false;
      p->burstCount = 10;
      p->lifetime = 3;
    }
    gb::GameObject* canvas = Child(root, "Canvas");
    canvas->AddComponent<gb::Canvas>();
    gb::GameObject* caption = Child(canvas, "Caption");
    labelRect = caption->AddComponent<gb::UiRect>();
    labelRect->anchoredPosition = {0, 300};
    label = caption->AddComponent<gb::UiText>();

    finished = root->AddComponent<StageFinished>();
    finished->fx = fx;
    finished->text = label;
    finished->strings = {"Great!", "Awesome!"};
    finished->fxAudioSource = root->AddComponent<gb::AudioSource>();
    finished->confettiSound = confetti.get();
    finished->winSound = win.get();
    // The first frame comes after everything is wired. By then the caption is hidden, as the first
    // test checks.
    Frames(1);
  }
  gb::GameObject* Child(gb::GameObject* parent, const std::string& name) {
    gb::GameObject* child = ctx.engine.CreateGameObject(name);
    child->transform().SetParent(&parent->transform(), false);
    return child;
  }
  static void Clear(Stage* stage) {
    stage->OnBeginTrigger();
    for (Enemy* enemy : stage->Enemies()) enemy->Kill({0, 0, 1});
  }
  // Clip names in the order they were played, so comparing lists checks order and repeats
  // together.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : ctx.audio.played()) names.push_back(p.clip);
    return names;
  }
};

TEST(StageFinishedTest, CelebratesOnlyStagesThatAskForItWithConfettiAndAHoppingCaption) {
  CelebrationRig rig;
  EXPECT_FALSE(rig.label->gameObject().activeSelf());

  CelebrationRig::Clear(rig.quiet);
  // 1.5 s, past the moment when a caption would have appeared.
  rig.Frames(90);
  EXPECT_EQ(rig.fx->particleCount(), 0);
  EXPECT_FALSE(rig.label->gameObject().activeSelf());

  CelebrationRig::Clear(rig.loud);
  // Read with no frame in between: the burst comes with the completing kill itself, while the
  // caption waits.
  EXPECT_EQ(rig.fx->particleCount(), 10);
  EXPECT_EQ(rig.secondColour->particleCount(), 10);
  rig.Frames(57);  // 0.95 s
  EXPECT_FALSE(rig.label->gameObject().activeSelf());
  rig.Frames(12);  // 1.15 s: in the middle of its hop
  EXPECT_TRUE(rig.label->gameObject().activeSelf());
  // Either string may be picked, so both are accepted.
  EXPECT_TRUE(rig.label->text == "Great!" || rig.label->text == "Awesome!") << rig.label->text;
  EXPECT_GT(rig.labelRect->anchoredPosition.y, 300);
  rig.Frames(30);  // 1.65 s: landed
  EXPECT_TRUE(rig.label->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(rig.labelRect->anchoredPosition.y, 300);
  rig.Frames(60);  // 2.65 s
  EXPECT_FALSE(rig.label->gameObject().activeSelf());
  // The caption is back at its resting place, so a later hop would start from the same height.
  EXPECT_EQ(rig.labelRect->anchoredPosition, glm::vec2(0, 300));
}

TEST(StageFinishedTest, TheWinSoundsPlayOneSecondOfRealTimeAfterTheLastStageWhateverItsKind) {
  struct Case {
    const char* name;
    bool winClip;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"both clips", true, {"confetti", "win"}},
      {"an empty clip plays nothing", false, {"confetti"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CelebrationRig rig;
    if (!c.winClip) rig.finished->winSound = nullptr;
    CelebrationRig::Clear(rig.loud);
    rig.Frames(120);
    // Two seconds after the celebrated stage there is still no sound, because the quiet stage has
    // yet to be cleared.
    EXPECT_TRUE(rig.Played().empty()) << "a stage is left";

    // Stops game time. The sounds must still come, which shows that their delay runs on real time.
    rig.ctx.engine.time().timeScale = 0;
    CelebrationRig::Clear(rig.quiet);  // the last one, though not celebrated itself
    rig.Frames(57);
    EXPECT_TRUE(rig.Played().empty());
    // 57 + 6 = 63 frames, or 1.05 s. The check at 0.95 s was still silent, so the sounds start
    // around one second.
    rig.Frames(6);
    EXPECT_EQ(rig.Played(), c.expected);
    // Two more seconds, to show that the sounds do not repeat.
    rig.Frames(120);
    EXPECT_EQ(rig.Played(), c.expected);
  }
}

TEST(StageFinishedTest, TheLevelTemplateBurstsEveryColourAndShowsOneOfItsCaptions) {
  test::StageRig rig;
  // Must come before Instantiate, which is given a path relative to the asset root.
  rig.ctx.engine.scenes().SetAssetRoot(gb::test::SourcePath("assets"));
  Stage* stage = rig.MakeStage("Stage", {{0, 0, 0}});
  gb::GameObject* root = gb::Instantiate("templates/level/StageFinished.json");
  ASSERT_TRUE(root);
  auto* finished = root->GetComponent<StageFinished>();
  // Checks the references stored in the template before they are used. A missing one ends the test
  // here and not in a crash.
  ASSERT_TRUE(finished && finished->fx && finished->text && finished->fxAudioSource);
  const std::vector<std::string> captions = finished->strings;
  rig.Frames(1);

  stage->OnBeginTrigger();
  StageRig::EnemyOf(*stage, 0)->Kill({0, 0, 1});
  std::vector<gb::ParticleSystem*> colours = root->GetComponentsInChildren<gb::ParticleSystem>();
  // Tied to the shipped template: adding or removing a colour there means changing this number.
  EXPECT_EQ(colours.size(), 5u);
  for (gb::ParticleSystem* p : colours) EXPECT_GT(p->particleCount(), 0) << p->gameObject().name();
  // 66 frames are 1.1 s, just past the one second the caption waits.
  rig.Frames(66);
  ASSERT_TRUE(finished->text->gameObject().activeInHierarchy());
  EXPECT_NE(std::find(captions.begin(), captions.end(), finished->text->text), captions.end());
}

}  // namespace
}  // namespace gluebound
