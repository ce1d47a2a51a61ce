/*
 * Exercises the shipped screen kit: the manager, its result and tutorial screens, the message
 * line, the segmented progress bar and the coin counter. Most tests build a KitWorld, which
 * instantiates the template and runs a frame, then call the manager and read back game objects,
 * tweens and the captured log. Two tests build the dev scene instead, since they need the demo
 * object whose level calls the buttons run. The bar's arithmetic is checked on bars made in code.
 * Time advances in fixed steps of a sixtieth of a second, so durations turn into exact frame
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gluebound/shop/CoinCounter.h"
#include "gluebound/ui/LevelProgress.h"
#include "gluebound/ui/MultiImageProgressbar.h"
#include "gluebound/ui/ProtoUIManager.h"
#include "gluebound/ui/ScreenFail.h"
#include "gluebound/ui/ScreenKitDemo.h"
#include "gluebound/ui/ScreenSuccess.h"
#include "gluebound/ui/ScreenTutorialSlide.h"
#include "gluebound/ui/ScreenTutorialSwerve.h"
#include "gluebound/ui/ScreenTutorialSwipe.h"
#include "gluebound/ui/SimpleMessage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "support/TestContext.h"
#include "support/TestPaths.h"

namespace gluebound {
namespace {

constexpr double kFrame = 1.0 / 60;

/// The game's own assets, for the shipped kit and its scene.
void UseGameAssets(gb::Engine& engine) { engine.scenes().SetAssetRoot(gb::test::SourcePath("assets")); }

/// The shipped kit template, with or without a main camera in the scene.
struct KitWorld {
  // The context has to be declared before the engine reference: members are initialised in this
  // order, and the reference is bound to the context's engine. The log is destroyed before the
  // context for the same reason.
  gb::test::TestContext ctx;
  gb::LogCapture log;
  gb::Engine& engine = ctx.engine;
  gb::GameObject* camera = nullptr;
  ProtoUIManager* kit = nullptr;

  // The camera is made before the kit, so it is already there when the template comes in. The
  // confetti flag is set before the first frame. If the template does not load, kit stays null,
  // and a test that uses it without an assertion would crash instead of failing.
  explicit KitWorld(bool withCamera = true, bool useConfetti = true) {
    UseGameAssets(engine);
    if (withCamera) {
      camera = engine.CreateGameObject("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<gb::Camera>();
    }
    gb::GameObject* root = gb::Instantiate("templates/ui/ScreenKit.json");
    kit = root ? root->GetComponent<ProtoUIManager>() : nullptr;
    if (kit) kit->useConfetti = useConfetti;
    Seconds(kFrame);
  }

  void Seconds(double seconds) {
    // Rounds to the nearest frame, because a quotient such as 0.1 / (1/60) may land just under 6
    // and a plain cast would then drop a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
  }

  bool Shown(const gb::Component* screen) const { return screen && screen->gameObject().activeInHierarchy(); }
  template <typename T>
  T* Find() const {
    // Inactive objects are included because the screens start hidden; a search of active objects
    // alone would not find them.
    return engine.FindObjectOfType<T>(/*includeInactive=*/true);
  }
};

TEST(ScreenKit, InstanceWithoutAManagerLogsOnceACallAndAnswersNullAndFindsTheOneLaterPlaced) {
  gb::test::TestContext ctx;
  UseGameAssets(ctx.engine);
  gb::LogCapture log;
  EXPECT_EQ(ProtoUIManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("You need to place 'ProtoUIManager' prefab into scene"));

  gb::GameObject* root = gb::Instantiate("templates/ui/ScreenKit.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(ProtoUIManager::Instance(), root->GetComponent<ProtoUIManager>());
  ctx.engine.Destroy(root);
  // No frame runs between Destroy and this call, so the manager stops being answered as soon as
  // its destruction is asked for.
  EXPECT_EQ(ProtoUIManager::Instance(), nullptr) << "a gone manager is not answered";
}

TEST(ScreenKit, AtCreationTheScreensHideAndTheCounterAndBarFollowTheirFlags) {
  KitWorld w;
  ASSERT_NE(w.kit, nullptr);
  EXPECT_FALSE(w.Shown(w.Find<ScreenSuccess>()));
  EXPECT_FALSE(w.Shown(w.Find<ScreenFail>()));
  EXPECT_FALSE(w.Shown(w.Find<ScreenTutorialSlide>()));
  EXPECT_FALSE(w.Shown(w.Find<ScreenTutorialSwerve>()));
  EXPECT_FALSE(w.Shown(w.Find<ScreenTutorialSwipe>()));
  EXPECT_TRUE(w.Shown(w.kit->Coins()));
  EXPECT_TRUE(w.Shown(w.kit->Progress()));
  for (gb::ParticleSystem* p : w.kit->confetti()->gameObject().GetComponentsInChildren<gb::ParticleSystem>(true))
    EXPECT_EQ(p->material, w.kit->confettiMaterial->material()) << "every confetti system wears the kit's material";
  w.kit->useCoins = false;
  w.kit->useProgress = false;
  // The counter and the bar were on until now, so this checks that the flags can also switch off
  // what is already showing, not just what is set up at creation.
  w.kit->ApplyUseFlags();
  EXPECT_FALSE(w.Shown(w.kit->Coins()));
  EXPECT_FALSE(w.Shown(w.kit->Progress()));
  EXPECT_EQ(w.log.Count(gb::LogLevel::Error), 0);
}

TEST(ScreenKit, ShowTutorialShowsOnlyItsTypeAndAnUnknownTypeLogsAndChangesNothing) {
  KitWorld w;
  struct Case {
    TutorialType type;
    const ScreenBase* shown;
  };
  const Case cases[] = {{TutorialType::Slide, w.Find<ScreenTutorialSlide>()},
                        {TutorialType::Swerve, w.Find<ScreenTutorialSwerve>()},
                        {TutorialType::Swipe, w.Find<ScreenTutorialSwipe>()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    w.kit->ShowTutorial(c.type);
    // Looks at all three hints after each call, so it also proves that the previous one went away:
    // after Swerve is asked for, Slide must be off again.
    for (const Case& other : cases) EXPECT_EQ(w.Shown(other.shown), other.shown == c.shown);
  }
  // 7 matches none of the three types above. The single error counted below also proves that the
  // three valid calls logged none.
  w.kit->ShowTutorial(static_cast<TutorialType>(7));
  EXPECT_TRUE(w.Shown(w.Find<ScreenTutorialSwipe>())) << "the shown hint stays";
  EXPECT_EQ(w.log.Count(gb::LogLevel::Error), 1);
  EXPECT_TRUE(w.log.Contains("type 7"));
  w.kit->HideTutorial();
  for (const Case& c : cases) EXPECT_FALSE(w.Shown(c.shown));
}

TEST(ScreenKit, LevelCompletedShowsTheLevelHidesTheFailScreenAndThrowsConfettiOnTheCameraOrInPlace) {
  struct Case {
    bool camera, useConfetti;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.camera ? "camera" : "no camera") + (c.useConfetti ? ", confetti" : ", none"));
    KitWorld w(c.camera, c.useConfetti);
    ScreenSuccess* success = w.kit->successScreen();
    ScreenFail* fail = w.kit->failScreen();
    // The fail screen goes up first so that the completed screen has something to hide.
    w.kit->ShowLevelFailedScreen("Out of tape!");
    EXPECT_TRUE(w.Shown(fail));
    EXPECT_EQ(fail->reasonText->text, "Out of tape!");

    w.kit->ShowLevelCompletedScreen(5);
    EXPECT_TRUE(w.Shown(success));
    EXPECT_EQ(success->levelText->text, "Level 5");
    EXPECT_FALSE(w.Shown(fail));
    gb::ParticleSystem* confetti = w.kit->confetti();
    // Six frames give the particle system time to emit; the particle count is read only after
    // them.
    w.Seconds(0.1);
    EXPECT_EQ(confetti->isPlaying(), c.useConfetti);
    EXPECT_EQ(confetti->particleCount() > 0, c.useConfetti);
    // The confetti moves under the camera only when there is a camera and confetti is in use. In
    // the other two cases it stays under the kit, whether it plays there or not.
    const gb::Transform* expectedParent =
        c.camera && c.useConfetti ? &w.camera->transform() : &w.kit->transform();
    EXPECT_EQ(confetti->transform().parent(), expectedParent);
    // Changing the parent must keep the local position rather than the world position. Otherwise
    // the confetti would stay where the kit is instead of sitting 1.4 up and 5 along the camera's
    // own axes.
    EXPECT_EQ(confetti->transform().localPosition(), glm::vec3(0, 1.4f, 5)) << "its local placement stays";
    EXPECT_EQ(w.log.Count(gb::LogLevel::Error), 0);

    w.kit->HideLevelResultScreen();
    EXPECT_FALSE(w.Shown(success));
  }
}

TEST(ScreenKit, TheResultButtonsHideTheScreensAndRunTheWiredLevelCalls) {
  gb::test::TestContext ctx;
  UseGameAssets(ctx.engine);
  gb::LogCapture log;
  std::string error;
  const std::string scene = ctx.engine.scenes().assetRoot() + "/scenes/dev/ScreenKit.json";
  ASSERT_TRUE(gb::BuildSceneFromFile(ctx.engine, *ctx.engine.scenes().CreateScene("kit"), scene, error)) << error;
  ctx.engine.Frame(kFrame);
  ProtoUIManager* kit = ProtoUIManager::Instance();
  auto* demo = ctx.engine.FindObjectOfType<ScreenKitDemo>();
  ASSERT_TRUE(kit && demo);
  // Read from the demo instead of written as a number, so the checks hold for whatever level the
  // scene file starts at.
  const int level = demo->level;

  kit->ShowLevelCompletedScreen(level);
  // The checks follow without a frame in between, so the listeners have to do their work inside
  // Raise. Next moves the level up by one, while restart further down leaves it as it is.
  kit->successScreen()->nextButton->onClick.Raise();
  EXPECT_FALSE(kit->successScreen()->gameObject().activeInHierarchy());
  EXPECT_EQ(demo->level, level + 1);
  EXPECT_EQ(kit->Progress()->levelText->text, "Level " + std::to_string(level + 1)) << "the show starts again";

  kit->ShowLevelFailedScreen("Out of tape!");
  kit->failScreen()->restartButton->onClick.Raise();
  EXPECT_FALSE(kit->failScreen()->gameObject().activeInHierarchy());
  EXPECT_EQ(demo->level, level + 1);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 0);
}

TEST(ScreenKit, TheShowRunsEveryPartWithoutAnError) {
  gb::test::TestContext ctx;
  UseGameAssets(ctx.engine);
  gb::LogCapture log;
  std::string error;
  const std::string scene = ctx.engine.scenes().assetRoot() + "/scenes/dev/ScreenKit.json";
  ASSERT_TRUE(gb::BuildSceneFromFile(ctx.engine, *ctx.engine.scenes().CreateScene("kit"), scene, error)) << error;
  ctx.engine.Frame(kFrame);
  ProtoUIManager* kit = ProtoUIManager::Instance();
  ASSERT_NE(kit, nullptr);
  // Collects each part once, the first time it is found active. Comparing its size with the list
  // of parts then shows that none was left out, however often a part came back.
  std::vector<const gb::Component*> seen;
  const std::vector<const gb::Component*> parts = {
      ctx.engine.FindObjectOfType<ScreenTutorialSlide>(true), ctx.engine.FindObjectOfType<ScreenTutorialSwerve>(true),
      ctx.engine.FindObjectOfType<ScreenTutorialSwipe>(true), kit->successScreen(), kit->failScreen()};
  // 720 frames are 12 s of the show. The parts are looked at after every frame, so one that is up
  // only briefly still counts.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    ctx.engine.Frame(kFrame);
    for (const gb::Component* part : parts)
      if (part->gameObject().activeInHierarchy() && std::find(seen.begin(), seen.end(), part) == seen.end())
        seen.push_back(part);
  }
  EXPECT_EQ(seen.size(), parts.size()) << "every hint and both result screens showed";
  EXPECT_GT(kit->Coins()->value(), 0);
  EXPECT_EQ(log.Count(gb::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(gb::LogLevel::Warning), 0);
}

TEST(ScreenKit, AMessageStaysForItsDurationOrUntilHiddenAndAShowDuringThePopOutStays) {
  struct Case {
    float duration;
    double after;
    bool shown;
  };
  // A duration of -1 or 0 means no time limit, so the message is still up after 30 s. With 1 s it
  // is there at 0.9 s and gone at 1.3 s, which leaves 0.3 s for the pop-out after the duration
  // ends.
  const Case cases[] = {{-1, 30, true}, {0, 30, true}, {1, 0.9, true}, {1, 1.3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s, after " << c.after << " s");
    KitWorld w;
    SimpleMessage* line = w.kit->message();
    gb::UiText* label = line->_textfield.Get();
    w.kit->ShowMessage("Hello", c.duration, 0.2f, ProtoUIFontOptions(gb::Color{1, 0, 0, 1}, 50));
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->fontSize, 50);
    EXPECT_EQ(label->color, (gb::Color{1, 0, 0, 1}));
    // The 0.2 passed to ShowMessage comes back as a pivot height of 1 - 0.2 = 0.8.
    EXPECT_EQ(label->gameObject().GetComponent<gb::UiRect>()->pivot, glm::vec2(0.5f, 0.8f));
    w.Seconds(c.after);
    EXPECT_EQ(label->gameObject().activeSelf(), c.shown);
  }

  KitWorld w;
  gb::UiText* label = w.kit->message()->_textfield.Get();
  w.kit->ShowMessage("Stays");
  EXPECT_EQ(label->fontSize, w.kit->defaultMessageOptions.size) << "the default options";
  w.Seconds(0.5);
  EXPECT_EQ(label->gameObject().transform().localScale(), glm::vec3(1)) << "popped in";
  w.kit->HideMessage();
  // Three frames leave the pop-out still running when the next message is shown. The half second
  // after that runs past the point where the old pop-out would have ended, which is when it could
  // have switched the new message off.
  w.Seconds(0.05);
  w.kit->ShowMessage("Again");
  w.Seconds(0.5);
  EXPECT_TRUE(label->gameObject().activeSelf()) << "the earlier pop-out does not switch the new message off";
  w.kit->HideMessage();
  w.Seconds(0.2);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

/// A bar of three segments, `widths` canvas units wide, enabled once.
struct Bar {
  gb::test::TestContext ctx;
  MultiImageProgressbar* bar = nullptr;
  std::vector<gb::UiImage*> images;

  explicit Bar(const std::vector<float>& widths) {
    gb::GameObject* root = ctx.engine.CreateGameObject("bar");
    // The bar stays off while its segments are added, so its first enable finds the complete list
    // with the widths already set.
    root->SetActive(false);
    bar = root->AddComponent<MultiImageProgressbar>();
    for (float width : widths) {
      gb::GameObject* o = ctx.engine.CreateGameObject("segment");
      o->transform().SetParent(&root->transform());
      o->AddComponent<gb::UiRect>()->sizeDelta = {width, 40};
      images.push_back(o->AddComponent<gb::UiImage>());
      // A start value other than 0 makes the later check for 0 mean something: the bar must have
      // written it on enable.
      images.back()->fillAmount = 0.7f;
      bar->images.push_back(images.back());
    }
    root->SetActive(true);
  }
};

TEST(ScreenKit, SegmentsFillInTurnByTheirShareOfTheWidthAndABarWithoutWidthFillsNothing) {
  struct Case {
    std::vector<float> widths;
    float value;
    std::vector<float> fills;
  };
  // The value is a share of the summed widths, spent from the first segment on. For 100, 100, 200
  // at 0.75 that is 300 of 400 units: two full segments, then 100 of 200, or 0.5. Values outside 0
  // to 1 act as the nearer end. A segment without width shows 0 and takes nothing from the rest:
  // 100, 0, 100 at 0.75 spends 150 units as 1, 0 and 0.5.
  const Case cases[] = {
      {{100, 100, 200}, 0.5f, {1, 1, 0}},
      {{100, 100, 200}, 0.75f, {1, 1, 0.5f}},
      {{100, 100, 200}, 0.125f, {0.5f, 0, 0}},
      {{100, 100, 200}, 2, {1, 1, 1}},
      {{100, 100, 200}, -1, {0, 0, 0}},
      {{0, 0}, 0.5f, {0, 0}},
      {{100, 0, 100}, 0.75f, {1, 0, 0.5f}},
      {{}, 0.5f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.widths.size() << " segments at " << c.value);
    Bar b(c.widths);
    for (const gb::UiImage* image : b.images) EXPECT_EQ(image->fillAmount, 0) << "it shows 0 when first enabled";
    b.bar->SetValue(c.value);
    ASSERT_EQ(b.images.size(), c.fills.size());
    for (std::size_t i = 0; i < c.fills.size(); ++i) EXPECT_FLOAT_EQ(b.images[i]->fillAmount, c.fills[i]) << i;
  }
}

TEST(ScreenKit, ProgressGlidesOverFourTenthsOrJumpsClampedAndTheGlideDiesWithEitherObject) {
  KitWorld w;
  LevelProgress* progress = w.kit->Progress();
  // The cast is not checked at run time, so the template has to keep a MultiImageProgressbar in
  // this slot.
  auto* bar = static_cast<MultiImageProgressbar*>(progress->progressbar.Get());
  auto fill = [&](int i) { return bar->images[static_cast<std::size_t>(i)]->fillAmount; };

  progress->SetProgress01(1.5f, true);
  EXPECT_EQ(fill(2), 1) << "clamped to 1 on the bar";
  // Only the bar clamps; the progress keeps the 1.5 it was asked for.
  EXPECT_EQ(progress->lastValue(), 1.5f);
  // Jumps back to 0 first so that the glide to 1 has a known start. It is read at 0.2 s, half of
  // its 0.4 s, and again at 0.45 s, just past its end.
  progress->SetProgress01(0, true);
  progress->SetProgress01(1, false);
  w.Seconds(0.2);
  EXPECT_GT(fill(0), 0);
  EXPECT_LT(fill(2), 1) << "halfway";
  w.Seconds(0.25);
  EXPECT_EQ(fill(2), 1);

  // A new glide replaces a running one: it starts from the last value asked for.
  progress->SetProgress01(0, false);
  w.Seconds(0.1);
  progress->SetProgress01(0.2f, false);
  w.Seconds(0.5);
  // The expected fill is worked out from the template's own widths: 0.2 of the whole, measured
  // against the first segment. That segment must be at least a fifth of the bar, or the fill would
  // spill into the second one.
  EXPECT_FLOAT_EQ(fill(0), 0.2f * bar->totalWidth() / bar->images[0]->gameObject().GetComponent<gb::UiRect>()->sizeDelta.x);
  EXPECT_EQ(fill(1), 0);

  for (bool destroyBar : {true, false}) {
    SCOPED_TRACE(destroyBar ? "the bar goes" : "the progress goes");
    KitWorld k;
    LevelProgress* p = k.kit->Progress();
    auto* b = static_cast<MultiImageProgressbar*>(p->progressbar.Get());
    gb::UiImage* last = b->images.back().Get();
    p->SetProgress01(1, false);
    k.Seconds(0.2);
    const float midway = last->fillAmount;
    if (destroyBar) k.engine.Destroy(&b->gameObject());
    else k.engine.Destroy(&p->gameObject());
    // Two frames let the destruction take effect. Unhindered, the glide would run for another 0.2
    // s, so a count of 0 here shows that it was ended and did not simply finish.
    k.Seconds(2 * kFrame);
    EXPECT_EQ(gb::TweenManager::Of(k.engine).ActiveCount(), 0u) << "the glide went at once";
    // The segment is read only while the bar's object still lives, since it may go along with that
    // object.
    if (!destroyBar) {
      EXPECT_EQ(last->fillAmount, midway) << "no completion";
    }
    EXPECT_EQ(k.log.Count(gb::LogLevel::Error), 0);
  }

  progress->SetLevel(12);
  EXPECT_EQ(progress->levelText->text, "Level 12");
}

TEST(ScreenKit, ABumpGrowsAQuarterInATenthShrinksBackAndABumpDuringOneStartsAgain) {
  KitWorld w;
  CoinCounter* coins = w.kit->Coins();
  gb::Transform& t = coins->transform();
  // The largest scale within `seconds`, and the frame it was reached.
  auto peak = [&](double seconds) {
    std::pair<float, int> top{0.0f, 0};
    for (int frame = 1; frame <= std::lround(seconds / kFrame); ++frame) {
      w.engine.Frame(kFrame);
      // The strict comparison keeps the first frame at which the largest scale was reached, even
      // if later frames equal it.
      if (t.localScale().x > top.first) top = {t.localScale().x, frame};
    }
    return top;
  };
  coins->SetValue(3, true);
  const std::pair<float, int> first = peak(0.05);
  EXPECT_GT(first.first, 1.05f) << "growing";
  coins->Bump();
  // Going back to 1 is what keeps the peak at 1.25. A bump that grew a quarter from the current,
  // already enlarged scale would go past it, and quick pickups would make the counter larger and
  // larger.
  EXPECT_EQ(t.localScale(), glm::vec3(1)) << "a bump during a bump restarts from the start scale";
  // 18 frames cover both halves of the bump, so the scale read afterwards is the one it comes to
  // rest at.
  const std::pair<float, int> second = peak(0.3);
  EXPECT_FLOAT_EQ(second.first, 1.25f) << "a quarter larger";
  EXPECT_EQ(second.second, 7) << "at a tenth of a second (the seventh frame)";
  EXPECT_EQ(t.localScale(), glm::vec3(1)) << "and back";
  EXPECT_EQ(coins->currencyText->text, "3");
}

TEST(ScreenKit, TheHandsMoveAboutWhereTheyWerePlaced) {
  KitWorld w;
  auto* slide = w.Find<ScreenTutorialSlide>();
  auto* swerve = w.Find<ScreenTutorialSwerve>();
  auto* swipe = w.Find<ScreenTutorialSwipe>();
  // Taken before the screens are shown, because every offset below is measured from this point and
  // the hands move once their screens are up.
  const glm::vec2 placed = slide->target->anchoredPosition;  // the template places all three alike
  for (ScreenTutorial* screen : std::vector<ScreenTutorial*>{slide, swerve, swipe}) screen->Show();
  EXPECT_EQ(slide->tutorialText->text, "Slide to MOVE");
  EXPECT_EQ(swipe->tutorialText->text, "Swipe to MOVE");

  // The minima start very high and the maxima very low, so the first frame replaces them. The
  // swerve maximum starts at 0 because it collects absolute offsets.
  glm::vec2 slideMin(1e9f), slideMax(-1e9f), swerveMax(0.0f), swipeMin(1e9f), swipeMax(-1e9f);
  int swipeRestarts = 0;
  float lastSwipe = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    w.engine.Frame(kFrame);
    const glm::vec2 s = slide->target->anchoredPosition - placed;
    slideMin = glm::min(slideMin, s);
    slideMax = glm::max(slideMax, s);
    swerveMax = glm::max(swerveMax, glm::abs(swerve->target->anchoredPosition - placed));
    const glm::vec2 p = swipe->target->anchoredPosition - placed;
    swipeMin = glm::min(swipeMin, p);
    swipeMax = glm::max(swipeMax, p);
    // Within a swipe the hand rises, so a drop of more than one unit between two frames marks a
    // jump back to the start. Over 6 s, at 1.5 s a swipe, that makes 4.
    if (p.y < lastSwipe - 1) ++swipeRestarts;
    lastSwipe = p.y;
  }
  // The tolerance of 2 units is there because frames sample the movement and may step over its
  // exact turning point.
  EXPECT_NEAR(slideMin.x, -slide->amplitude, 2);
  EXPECT_NEAR(slideMax.x, slide->amplitude, 2);
  EXPECT_EQ(slideMax.y, 0) << "along its axis only";
  EXPECT_NEAR(swerveMax.x, 2 * swerve->radius, 2) << "a figure eight twice as wide as its radius";
  EXPECT_LE(swerveMax.y, swerve->radius);
  EXPECT_NEAR(swipeMin.y, -swipe->amplitude / 2, 2) << "from half a swipe before the hand";
  EXPECT_NEAR(swipeMax.y, swipe->amplitude / 2, 2) << "to half a swipe after it";
  EXPECT_EQ(swipeRestarts, 4) << "one swipe every delay + duration (1.5 s)";
}

}  // namespace
}  // namespace gluebound
