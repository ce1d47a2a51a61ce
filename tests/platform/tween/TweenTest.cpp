#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tweeny/tweeny.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenManager.h"

namespace gb {
namespace {

constexpr double kFrame = 0.125;  // exact in binary, so frame times add up without drift

class Host : public Component {};

// Destroys its own object in the Update of a chosen frame.
class SelfDestroyer : public Component {
public:
  int atFrame = -1;
  void Update() override {
    if (engine().time().frameCount == atFrame) engine().Destroy(&gameObject());
  }
};

struct TweenWorld {
  Engine engine;
  TweenManager& tweens = TweenManager::Of(engine);
  GameObject* object = engine.CreateGameObject("mover");
  Host* host = object->AddComponent<Host>();
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST(Tween, PositionsFollowTweenysEases) {
  struct Case {
    Ease ease;
    std::function<float(float)> tweeny;
  };
  const std::vector<Case> cases = {
      {Ease::Linear, [](float t) { return tweeny::easing::linear.run(t, 0.0f, 10.0f); }},
      {Ease::OutQuad, [](float t) { return tweeny::easing::quadraticOut.run(t, 0.0f, 10.0f); }},
      {Ease::InOutCubic, [](float t) { return tweeny::easing::cubicInOut.run(t, 0.0f, 10.0f); }},
      {Ease::OutBack, [](float t) { return tweeny::easing::backOut.run(t, 0.0f, 10.0f); }},
      {Ease::OutElastic, [](float t) { return tweeny::easing::elasticOut.run(t, 0.0f, 10.0f); }},
      {Ease::OutBounce, [](float t) { return tweeny::easing::bounceOut.run(t, 0.0f, 10.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    TweenWorld w;
    Tween t = w.tweens.DOLocalMove(w.object->transform(), {10, 0, 0}, 1.0f).SetEase(c.ease);
    for (int frame = 1; frame <= 8; ++frame) {
      w.Frames(1);
      EXPECT_NEAR(w.object->transform().localPosition().x, c.tweeny(static_cast<float>(frame * kFrame)), 1e-5f);
    }
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(w.object->transform().localPosition(), glm::vec3(10, 0, 0));
  }
}

TEST(Tween, RotationsTurnFromWhereTheTargetIsWhenTheyStart) {
  // World and local rotations under a turned parent: the start is read once the delay is over
  // (the object is turned again in between), the steps slerp with the ease, the end is exact.
  for (const bool world : {true, false}) {
    SCOPED_TRACE(world ? "world" : "local");
    TweenWorld w;
    Transform& parent = w.engine.CreateGameObject("parent")->transform();
    parent.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
    Transform& t = w.object->transform();
    t.SetParent(&parent, false);
    const glm::quat to = glm::angleAxis(2.0f, glm::normalize(glm::vec3(1, 1, 0)));
    Tween tween = world ? w.tweens.DORotateQuaternion(t, to, 1.0f) : w.tweens.DOLocalRotateQuaternion(t, to, 1.0f);
    tween.SetDelay(0.25f).SetEase(Ease::OutQuad);
    auto read = [&] { return world ? t.rotation() : t.localRotation(); };
    w.Frames(1);
    const glm::quat start = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));
    world ? t.SetRotation(start) : t.SetLocalRotation(start);
    const glm::quat from = read();
    w.Frames(1);  // the delay ends: begins here
    w.Frames(4);  // half way
    const glm::quat expected = glm::slerp(from, to, EaseValue(Ease::OutQuad, 0.5f));
    EXPECT_NEAR(std::abs(glm::dot(read(), expected)), 1.0f, 1e-5f);
    w.Frames(8);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_NEAR(std::abs(glm::dot(read(), to)), 1.0f, 1e-5f);
  }
}

TEST(Tween, SequenceKeepsItsTimingAndRestartsFromTheStartValues) {
  TweenWorld w;
  Transform& tr = w.object->transform();
  std::vector<int> callbackFrames;
  int completions = 0;
  Sequence seq = w.tweens.CreateSequence(*w.host);
  seq.Append(w.tweens.DOLocalMove(tr, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.25f)
      .AppendCallback([&] { callbackFrames.push_back(w.engine.time().frameCount); })
      .Append(w.tweens.DOScale(tr, 2.0f, 0.25f).SetEase(Ease::Linear));
  seq.SetLoops(2).OnComplete([&] { ++completions; });
  EXPECT_EQ(w.tweens.ActiveCount(), 1u);  // the nested tweens are the sequence's

  w.Frames(2);  // 0.25 s
  EXPECT_FLOAT_EQ(tr.localPosition().x, 2.0f);
  w.Frames(3);  // 0.625 s: in the interval
  EXPECT_FLOAT_EQ(tr.localPosition().x, 4.0f);
  EXPECT_EQ(tr.localScale(), glm::vec3(1));
  EXPECT_TRUE(callbackFrames.empty());
  w.Frames(1);  // 0.75 s: the callback's moment
  EXPECT_EQ(callbackFrames, std::vector<int>{6});
  w.Frames(1);  // 0.875 s
  EXPECT_FLOAT_EQ(tr.localScale().x, 1.5f);
  w.Frames(2);  // 1.125 s: second loop, back from the start values
  EXPECT_FLOAT_EQ(tr.localPosition().x, 1.0f);
  EXPECT_EQ(tr.localScale(), glm::vec3(1));
  w.Frames(7);  // 2.0 s
  EXPECT_EQ(callbackFrames, (std::vector<int>{6, 14}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tr.localScale(), glm::vec3(2));
  EXPECT_FALSE(seq.IsActive());
}

TEST(Tween, KillByTargetStopsOnlyThatTargetsTweensAndWakesTheirWaiters) {
  TweenWorld w;
  GameObject* other = w.engine.CreateGameObject("other");
  Tween a = w.tweens.DOLocalMove(w.object->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
  w.tweens.DOScale(w.object->transform(), 3.0f, 1.0f);
  Tween b = w.tweens.DOLocalMove(other->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
  int completions = 0;
  a.OnComplete([&] { ++completions; });
  int resumedAt = -1;
  auto waiter = [&]() -> Routine {
    co_await a;
    resumedAt = w.engine.time().frameCount;
  };
  w.host->StartRoutine(waiter());

  w.Frames(2);
  EXPECT_EQ(w.tweens.Kill(*w.object), 2);
  EXPECT_EQ(w.tweens.CountOf(*w.object), 0);
  w.Frames(2);
  EXPECT_FLOAT_EQ(w.object->transform().localPosition().x, 2.0f);  // stopped where it was
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 4.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(resumedAt, 3);
  EXPECT_TRUE(b.IsActive());

  // Killing with completion jumps to the end and reports it.
  b.OnComplete([&] { ++completions; });
  EXPECT_EQ(w.tweens.Kill(*other, /*complete=*/true), 1);
  EXPECT_EQ(other->transform().localPosition(), glm::vec3(8, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST(Tween, DelayedCallsCountRealTimeUnlessToldOtherwise) {
  struct Case {
    const char* name;
    bool ignoreTimeScale;
    float timeScale;
    int expectedFrame;  // -1: not within 10 frames
  };
  const std::vector<Case> cases = {
      {"ignoring the scale fires while paused", true, 0.0f, 4},
      {"ignoring the scale fires on real time at half speed", true, 0.5f, 4},
      {"scaled waits out the pause", false, 0.0f, -1},
      {"scaled at half speed takes twice as long", false, 0.5f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    w.engine.time().timeScale = c.timeScale;
    int firedAt = -1;
    w.tweens.DelayedCall(*w.host, 0.5f, [&] { firedAt = w.engine.time().frameCount; }, c.ignoreTimeScale);
    w.Frames(10);
    EXPECT_EQ(firedAt, c.expectedFrame);
  }
}

TEST(Tween, NothingOutlivesItsOwnerOrTarget) {
  // Destroyed in the Update of frame 3, before that frame's tweens.
  struct Case {
    const char* name;
    bool destroyTarget;  // else the owner
  };
  for (const Case& c : {Case{"target", true}, Case{"owner", false}}) {
    SCOPED_TRACE(c.name);
    TweenWorld w;
    GameObject* ownerObject = w.engine.CreateGameObject("owner");
    Host* owner = ownerObject->AddComponent<Host>();
    (c.destroyTarget ? w.object : ownerObject)->AddComponent<SelfDestroyer>()->atFrame = 3;
    int steps = 0, completions = 0, delayedCalls = 0;
    const Object& doomed = c.destroyTarget ? static_cast<const Object&>(*w.object) : *owner;
    Tween value = w.tweens.To(doomed, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; }).OnComplete([&] { ++completions; });
    Tween move = w.tweens.DOLocalMove(w.object->transform(), {8, 0, 0}, 1.0f).SetLink(*owner);
    Tween plain = w.tweens.DOLocalMove(w.object->transform(), {8, 0, 0}, 1.0f);  // lives on its target alone
    Sequence seq = w.tweens.CreateSequence(*w.host);
    seq.Append(w.tweens.DOLocalRotate(w.object->transform(), {0, 90, 0}, 1.0f)).SetLink(*owner);
    w.tweens.DelayedCall(doomed, 0.5f, [&] { ++delayedCalls; });
    int resumedAt = -1;
    auto waiter = [&]() -> Routine {
      co_await move;
      resumedAt = w.engine.time().frameCount;
    };
    w.engine.CreateGameObject("watcher")->AddComponent<Host>()->StartRoutine(waiter());

    w.Frames(2);
    w.Frames(8);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(delayedCalls, 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(plain.IsComplete(), !c.destroyTarget);
    EXPECT_EQ(resumedAt, 3);  // the frame of the destruction: its routines run after Update
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
    if (!c.destroyTarget) {
      EXPECT_EQ(w.object->transform().localPosition(), glm::vec3(8, 0, 0));  // only the plain move went on
    }
  }
}

// Reads a transform after the frame's tweens (LateUpdate) up to the frame its object is destroyed
// in, while the memory is still there: it shows whether anything wrote to it after the destruction.
class LateReader : public Component {
public:
  const Transform* watched = nullptr;
  int lastFrame = 1 << 30;
  std::vector<float> xs;
  void LateUpdate() override {
    if (engine().time().frameCount <= lastFrame) xs.push_back(watched->localPosition().x);
  }
};

TEST(Tween, ACallbackThatDestroysAnotherTargetStopsItsTweenInTheSameStep) {
  // The first tween completes in frame 2 and destroys the second one's object; the second is a
  // plain move (stepped side by side with the first) or one with a per-step callback.
  for (bool plain : {true, false}) {
    SCOPED_TRACE(plain ? "plain move" : "with a per-step callback");
    TweenWorld w;
    GameObject* victim = w.engine.CreateGameObject("victim");
    auto* reader = w.engine.CreateGameObject("reader")->AddComponent<LateReader>();
    reader->watched = &victim->transform();
    reader->lastFrame = 2;
    int updates = 0;
    w.tweens.DOLocalMove(w.object->transform(), {1, 0, 0}, 0.25f).OnComplete([&] { w.engine.Destroy(victim); });
    Tween doomed = w.tweens.DOLocalMove(victim->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    if (!plain) doomed.OnUpdate([&] { ++updates; });
    w.Frames(3);
    EXPECT_EQ(reader->xs, (std::vector<float>{1, 1}));  // frame 2 left it where frame 1 put it
    EXPECT_EQ(updates, plain ? 0 : 1);
    EXPECT_FALSE(doomed.IsActive());
  }
}

TEST(Tween, NothingStepsADestroyedMaterialOrANestedTargetThatIsGone) {
  TweenWorld w;
  auto material = std::make_shared<Material>();
  int materialSteps = 0;
  Material* raw = material.get();
  w.tweens.To(*material, 0.0f, 1.0f, 1.0f, [&materialSteps, raw](float v) {
    raw->SetFloat("_Glow", v);
    ++materialSteps;
  });
  // A sequence living on the host moves a second object, then the first.
  GameObject* gone = w.engine.CreateGameObject("gone");
  auto* reader = w.engine.CreateGameObject("reader")->AddComponent<LateReader>();
  reader->watched = &gone->transform();
  reader->lastFrame = 3;
  Sequence seq = w.tweens.CreateSequence(*w.host);
  seq.Append(w.tweens.DOLocalMove(gone->transform(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(w.tweens.DOLocalMove(w.object->transform(), {4, 0, 0}, 0.5f).SetEase(Ease::Linear));

  w.Frames(2);
  EXPECT_EQ(materialSteps, 2);
  material.reset();  // its renderer went, and the material with it
  w.engine.Destroy(gone);
  w.Frames(1);  // frame 3: the sequence steps on without the gone object
  EXPECT_EQ(reader->xs, (std::vector<float>{1, 2, 2}));
  w.Frames(5);
  EXPECT_EQ(materialSteps, 2);
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(w.object->transform().localPosition(), glm::vec3(4, 0, 0));
}

TEST(Tween, ChangesMidFlightTakeEffectAtTheNextStep) {
  TweenWorld w;
  Transform& tr = w.object->transform();
  Tween t = w.tweens.DOLocalMove(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  int completions = 0;
  w.Frames(4);
  EXPECT_FLOAT_EQ(tr.localPosition().x, 5.0f);
  t.SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
  w.Frames(2);
  EXPECT_FLOAT_EQ(tr.localPosition().x, 10 * 0.75f * 0.75f);
  w.Frames(2);
  EXPECT_EQ(tr.localPosition(), glm::vec3(10, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST(Tween, RoutineAwaitsCompletion) {
  TweenWorld w;
  std::vector<std::string> trace;
  auto body = [&]() -> Routine {
    co_await w.tweens.DOLocalMove(w.object->transform(), {1, 0, 0}, 0.5f);
    trace.push_back("moved at " + std::to_string(w.engine.time().frameCount));
    co_await w.tweens.DelayedCall(*w.host, 0.25f, [&] { trace.push_back("called"); });
    trace.push_back("waited at " + std::to_string(w.engine.time().frameCount));
  };
  w.host->StartRoutine(body());
  w.Frames(10);
  // The move completes in frame 4's tween step and the routine resumes after frame 5's updates;
  // the delayed call it makes there is stepped in frame 5 already, so 0.25 s end in frame 6.
  EXPECT_EQ(trace, (std::vector<std::string>{"moved at 5", "called", "waited at 7"}));
}

TEST(Tween, JumpsPunchesAndShakesEndWhereTheyShould) {
  TweenWorld w;
  Transform& tr = w.object->transform();
  float highest = 0;
  w.tweens.DOJump(tr, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, tr.position().y);
  });
  w.Frames(8);
  EXPECT_EQ(tr.position(), glm::vec3(4, 0, 0));
  EXPECT_FLOAT_EQ(highest, 2.0f);  // the hop's top at half time

  float largest = 0;
  w.tweens.DOPunchScale(tr, glm::vec3(0.5f), 1.0f, 4).OnUpdate([&] { largest = std::max(largest, tr.localScale().x); });
  w.tweens.DOShakePosition(tr, 1.0f, glm::vec3(1), 10);
  w.Frames(8);
  EXPECT_GT(largest, 1.2f);
  EXPECT_EQ(tr.localScale(), glm::vec3(1));
  EXPECT_EQ(tr.localPosition(), glm::vec3(4, 0, 0));
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// A panel's show animation: made paused, played forwards and backwards, kept at either end.
TEST(KeptSequence, PlaysForwardsAndBackwardsFromWhereItIsAndPausesAtEitherEnd) {
  TweenWorld w;
  float value = -1;
  int shown = 0, completions = 0;
  Sequence show = w.tweens.CreateSequence(*w.object);
  show.Append(w.tweens.To(*w.object, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear))
      .AppendCallback([&] { ++shown; });
  show.SetAutoKill(false).Pause().OnComplete([&] { ++completions; });
  w.Frames(8);
  EXPECT_EQ(value, -1) << "paused: nothing moves";

  show.PlayForward();
  w.Frames(2);
  EXPECT_FLOAT_EQ(value, 0.5f);
  w.Frames(3);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_FALSE(show.IsPlaying());
  EXPECT_TRUE(show.IsActive()) << "kept at the end";
  EXPECT_FALSE(show.IsComplete());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(completions, 1);

  show.PlayBackwards();
  w.Frames(1);
  EXPECT_FLOAT_EQ(value, 0.75f);
  show.PlayForward();  // turned round halfway back
  w.Frames(1);
  EXPECT_FLOAT_EQ(value, 1.0f);
  show.PlayBackwards();
  w.Frames(6);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FALSE(show.IsPlaying());
  EXPECT_EQ(shown, 2) << "crossed forwards twice, backwards once";
  EXPECT_EQ(completions, 2);

  show.PlayForward();
  w.Frames(1);
  EXPECT_FLOAT_EQ(value, 0.25f);
  w.engine.Destroy(w.object);
  w.Frames(8);
  EXPECT_FLOAT_EQ(value, 0.25f) << "it dies with its owner, without callbacks";
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace gb
