/*
 * Tests a tape as a whole, from sizing through flight and sticking to freezing and removal. Some
 * tests feed batches of bodies straight into the cloth's event through Batch, which checks locks,
 * pushes and listener calls without any flight. Others use Thrown, which sizes the tape, runs a
 * step and throws it at boxes or bones, then count steps of 0.02 s against the configured times.
 * RecordingListener and RecordingEnemy write down the calls they receive, so both their number and
 * their order can be compared. Tests that may outlive their tape look it up by name or hold it in
 * a Ref.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gluebound/props/FakeChild.h"
#include "gluebound/tape/ITapeAttachListener.h"
#include "gluebound/tape/Tape.h"
#include "platform/math/MathEx.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/SpringJoint.h"
#include "gluebound/tape/TapeWorld.h"
#include "platform/render/Camera.h"

namespace gluebound {
namespace {

using test::RecordingEnemy;
using test::TapeWorld;

gb::Rigidbody* TapeBodyOf(gb::GameObject* o) { return o->GetComponent<gb::Rigidbody>(); }

/// Writes down every call a tape makes on it.
class RecordingListener : public gb::Component, public ITapeAttachListener {
public:
  // Kept in call order: "connected:" with the other body's name, or "attached:" with the number of
  // new bodies.
  std::vector<std::string> calls;
  std::vector<std::vector<gb::Rigidbody*>> batches;  ///< the new bodies each call told of
  // Runs inside the tape's own batch, after the call has been written down, so a test can change
  // the tape while it is still telling its listeners.
  std::function<void(Tape*)> onAttached;
  void OnTapeConnected(gb::Rigidbody* other, Tape*) override { calls.push_back("connected:" + other->gameObject().name()); }
  void OnTapeAttached(const std::vector<gb::Rigidbody*>&, const std::vector<gb::Rigidbody*>& just, Tape* tape) override {
    calls.push_back("attached:" + std::to_string(just.size()));
    batches.push_back(just);
    // Calling an empty std::function throws, and most tests leave the hook unset.
    if (onAttached) onAttached(tape);
  }
};

TEST(TapeTest, SizingClampsToTheLongestTapeAndReportsTheOverDrag) {
  TapeWorld w;
  Tape* tape = w.MakeTape({0, 0, 0});
  std::vector<std::pair<float, float>> changes;
  tape->OnSizeChanged.Subscribe([&](float diff, float percent) { changes.emplace_back(diff, percent); });
  tape->SetSize(0.2f);  // shorter than one gap: ignored entirely
  w.Steps(1);
  EXPECT_FALSE(tape->ReadyToThrow());
  EXPECT_TRUE(changes.empty());

  // The 10 asked for is cut to 8 and the remaining 2 is kept as over-size. The event still reports
  // the uncut figures: a difference of 10 and 10 / 8 = 1.25.
  tape->SetSize(10);
  EXPECT_FLOAT_EQ(tape->worldSizeX(), 8);
  EXPECT_FLOAT_EQ(tape->overSize(), 2);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0].first, 10);
  EXPECT_FLOAT_EQ(changes[0].second, 1.25f);

  tape->SetSize(1.0f);
  tape->SetSize(0.1f);  // back below the shortest: the last accepted length stays
  // NaN and infinity must be dropped rather than clamped: the length stays 1.0 and does not become
  // the longest, 8.
  tape->SetSize(std::nanf(""));
  tape->SetSize(INFINITY);
  w.Steps(1);
  EXPECT_FLOAT_EQ(tape->worldSizeX(), 1.0f);
  EXPECT_TRUE(tape->ReadyToThrow());
  EXPECT_EQ(tape->tapeCloth()->SizeX(), 4);
  EXPECT_EQ(tape->tapeCloth()->SizeY(), 5);
}

TEST(TapeTest, DegenerateConfigValuesAreCorrectedWhenTheTapeTakesThem) {
  TapeWorld w;
  // Set before the tape is made, because the correction happens when the tape takes the config.
  w.config._vertexOffset = 0;
  w.config._maxWidth = -1;
  w.config._stretchingDecayFactor = 0;
  Tape* tape = w.MakeTape({0, 0, 0});
  EXPECT_GT(w.config.VertexOffset(), 0);
  EXPECT_GE(w.config.MaxWidth(), w.config.VertexOffset());
  EXPECT_NE(w.config.StretchingDecayFactor(), 0);
  // Longer than any tape may be, so the mesh is built at full length from the corrected values.
  tape->SetSize(20);
  w.Steps(2);
  // One sum covers three coordinates: a NaN or an infinity in any of them makes the sum non-finite
  // too.
  for (const glm::vec3& v : tape->tapeClothMesh()->mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

// One batch through the tape, as its cloth raises it.
void Batch(Tape* tape, const std::vector<gb::Rigidbody*>& all, const std::vector<gb::Rigidbody*>& just) {
  // The full list is set before the event is raised, because handlers run inside Raise and get
  // only the new bodies from it. `all` must therefore already contain `just`.
  tape->tapeCloth()->AllAttachedBodies = all;
  tape->tapeCloth()->OnAttached.Raise(just);
}

TEST(TapeTest, BatchesBindEachEnemyOnceAndTellFixedBodiesAfterAnObstacle) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  gb::Rigidbody* arm = TapeBodyOf(w.Bone("arm", &enemy->gameObject(), {0, 1, 3}, 0.1f, 0.6f));
  gb::Rigidbody* leg = TapeBodyOf(w.Bone("leg", &enemy->gameObject(), {0, 0, 3}, 0.1f, 0.6f));
  gb::Rigidbody* crate = TapeBodyOf(w.Box("crate", {3, 0, 3}, {1, 1, 1}, /*kinematic=*/false));
  w.Steps(1);
  Tape* tape = w.MakeTape({0, 0, 0});
  int firstHits = 0, attached = 0;
  tape->OnFirstHit.Subscribe([&] { ++firstHits; });
  tape->OnBodyAttached.Subscribe([&](const std::vector<gb::Rigidbody*>&) { ++attached; });

  Batch(tape, {arm, leg}, {arm, leg});
  // The enemy is bound right after its first bone is locked; the second bone adds a lock but no
  // second bind.
  EXPECT_EQ(enemy->calls, (std::vector<std::string>{"Lock:arm", "Bound", "Lock:leg"}));
  Batch(tape, {arm, leg}, {});  // a node stuck to a known body
  Batch(tape, {arm, leg, crate}, {crate});
  // The empty batch left no trace, and the crate is the first body outside the enemy, which brings
  // the single "Fixed".
  EXPECT_EQ(enemy->calls, (std::vector<std::string>{"Lock:arm", "Bound", "Lock:leg", "Fixed"}));
  EXPECT_GT(glm::length(crate->velocity()), 0.0f);  // pushed off by the tape
  Batch(tape, {arm, leg, crate}, {});
  EXPECT_EQ(enemy->calls.back(), "Fixed");  // at every later batch too
  // Of the four batches, the first and third brought new bodies. Those two raise OnBodyAttached,
  // and the first alone counts as a hit.
  EXPECT_EQ(firstHits, 1);
  EXPECT_EQ(attached, 2);

  // Another tape binds the same enemy again.
  Tape* second = w.MakeTape({0, 0, 0});
  Batch(second, {leg}, {leg});
  // The bind is counted per tape, so a leg that the first tape already holds still binds for the
  // second.
  EXPECT_EQ(enemy->boundCount(), 2);
}

TEST(TapeTest, ListenersAboveTouchedBodiesAreCalledOncePerBody) {
  TapeWorld w;
  gb::GameObject* parent = w.engine.CreateGameObject("parent");
  auto* listener = parent->AddComponent<RecordingListener>();
  gb::Rigidbody* left = TapeBodyOf(w.Box("left", {0, 0, 0}, {1, 1, 1}, true, parent));
  gb::Rigidbody* right = TapeBodyOf(w.Box("right", {2, 0, 0}, {1, 1, 1}, true, parent));
  Tape* tape = w.MakeTape({0, 0, 0});
  Batch(tape, {left, right}, {left, right});
  // The listener sits on the parent and is reached once from each box. Both calls carry the whole
  // batch of two, not just the box that led there.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"attached:2", "attached:2"}));
}

TEST(TapeTest, ListenerThatTearsTheTapeOffStopsTheBatch) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 3});
  gb::GameObject* armObject = w.Bone("arm", &enemy->gameObject(), {0, 1, 3}, 0.1f, 0.6f);
  auto* listener = armObject->AddComponent<RecordingListener>();
  w.Steps(1);
  Tape* tape = w.MakeTape({0, 0, 0});
  tape->SetSize(1);
  w.Steps(1);
  // Starts the tearing from inside the batch, between the listener call and the point where the
  // enemy would be locked.
  listener->onAttached = [](Tape* t) { t->StartRoutine(t->PlayDestroy({0, 0, -1})); };
  Batch(tape, {TapeBodyOf(armObject)}, {TapeBodyOf(armObject)});
  EXPECT_TRUE(tape->Destroyed());
  EXPECT_TRUE(enemy->calls.empty());  // no lock, no bind from a torn tape
  w.Steps(60);
  // By now the tearing has had 1.2 s to finish and the object is gone, so it is looked up by name
  // and not through the old pointer.
  EXPECT_EQ(w.engine.Find("tape"), nullptr);
}

// A tape thrown flat along +z from the origin.
Tape* Thrown(TapeWorld& w, const glm::vec3& at, float length, const glm::quat& turn = {1, 0, 0, 0}) {
  Tape* tape = w.MakeTape(at, turn);
  tape->SetSize(length);
  // The new length takes effect during a step, and the tape is not ready to be thrown before that.
  w.Steps(1);
  tape->Throw({0, 0, 1});
  return tape;
}

TEST(TapeTest, LostUnseenOrUnstuckTapesAreDestroyed) {
  struct Case {
    const char* what;
    bool unvisible;
    bool wall;
    int frames;  // of 0.02 s
    bool gone;
  };
  // The first two rows bracket the flight limit: 260 steps are 5.2 s and 240 are 4.8 s. The last
  // runs for 6 s, longer than a lost tape lasts, to show that sticking ends the countdown.
  const Case cases[] = {{"flying past MaxAliveTime", false, false, 260, true},
                        {"flying within MaxAliveTime", false, false, 240, false},
                        {"unseen past DestroyOnUnVisibleTime", true, true, 60, true},
                        {"stuck to a wall and seen to", false, true, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    if (c.wall) w.Box("wall", {0, 0, 5}, {6, 6, 1});
    // The sheet runs along +x from its origin, so a length of 2 starting at x = -1 is centred on
    // the wall.
    Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
    tape->DestroyOnUnvisible = c.unvisible;  // no camera here: never seen
    w.Steps(c.frames);
    // The tape may have been deleted during the steps, so its pointer is not touched here.
    EXPECT_EQ(w.engine.Find("tape") == nullptr, c.gone);
  }
}

TEST(TapeTest, ReportedDestroyedBodyTakesTheTapeWithIt) {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  // Called directly while the wall still exists, so the tape has to react to the report itself,
  // and within the call.
  tape->OnAttachedDestroyed(TapeBodyOf(wall));
  EXPECT_TRUE(tape->Destroyed());
  EXPECT_TRUE(tape->tapeCloth()->AllAttachedBodies.empty());
}

TEST(TapeTest, TapeThrownAtAWallSticksDrapesAndFreezesAfterTheWait) {
  TapeWorld w;
  gb::GameObject* wall = w.engine.CreateGameObject("wall");
  // Three bricks 2 wide, set 2 apart, make one unbroken front of separate bodies under a common
  // parent.
  for (int k = 0; k < 3; ++k) w.Box("brick", {-2.0f + 2.0f * k, 0, 5}, {2, 4, 1}, true, wall);
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  ASSERT_FALSE(tape->tapeCloth()->AllAttachedBodies.empty());
  // After 0.2 s the tape has stuck and is waiting; the 30 steps below add 0.6 s, which outlasts
  // the wait.
  EXPECT_TRUE(tape->pendingFreeze());
  EXPECT_FALSE(tape->tapeCloth()->IsFreezed());
  w.Steps(30);  // WaitToFreezeTime 0.5 s
  EXPECT_TRUE(tape->tapeCloth()->IsFreezed());
  EXPECT_NE(tape->gameObject().GetComponent<FakeChild>(), nullptr);
}

TEST(TapeTest, FreezeRulesFollowTheBodiesTouched) {
  struct Case {
    const char* what;
    bool crateKinematic;
    bool enemy;
    bool freezes;
  };
  const Case cases[] = {{"two kinematic walls", true, false, true},
                        {"wall and a dynamic crate", false, false, false},
                        {"an enemy's bone", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    // Keeps the dynamic crate from falling out of the tape's path before it arrives.
    w.physics.SetGravity({0, 0, 0});
    gb::GameObject* left = w.Box("left", {-1, 0, 5}, {2, 4, 1});
    // The boxes end at x = 0 and begin at x = 0.05, so they stay apart while the sheet, from -1 to
    // 1, covers both.
    gb::GameObject* right = w.Box("right", {1.05f, 0, 5}, {2, 4, 1}, c.crateKinematic);
    if (c.enemy) {
      RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
      // The box stays kinematic and merely becomes part of an enemy, so that alone has to prevent
      // the freeze.
      right->transform().SetParent(&enemy->gameObject().transform(), true);
    }
    w.Steps(1);
    Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
    w.Steps(50);
    EXPECT_EQ(tape->tapeCloth()->IsFreezed(), c.freezes);
    (void)left;
  }
}

TEST(TapeTest, FreezeIsCancelledWhenTheTapeIsTornOffDuringTheWait) {
  TapeWorld w;
  w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(10);
  // Without a freeze under way, the check at the end would pass without showing that anything was
  // cancelled.
  ASSERT_TRUE(tape->pendingFreeze());
  tape->StartRoutine(tape->PlayDestroy({0, 0, -1}));
  w.Steps(20);
  EXPECT_FALSE(tape->tapeCloth()->IsFreezed());
}

TEST(TapeTest, FrozenTapeWhoseBodyIsGoneIsDestroyed) {
  TapeWorld w;
  gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 1});
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(40);
  ASSERT_TRUE(tape->tapeCloth()->IsFreezed());
  // The freeze is already complete, so a tape that no longer moves must still notice that its
  // support is gone.
  w.engine.Destroy(wall);
  w.Steps(2);
  EXPECT_EQ(w.engine.Find("tape"), nullptr);
}

TEST(TapeTest, TapeAcrossTwoBonesOfOneRagdollGetsOneRigidJoint) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  gb::GameObject* upper = w.Bone("upper", &enemy->gameObject(), {-0.5f, 0, 3}, 0.2f, 1.5f);
  gb::GameObject* lower = w.Bone("lower", &enemy->gameObject(), {0.5f, 0, 3}, 0.2f, 1.5f);
  w.Steps(1);
  Tape* tape = Thrown(w, {-1, 0, 0}, 2.0f);
  w.Steps(20);
  // The joint may sit on either bone, depending on which is reported first, so both are counted.
  std::size_t joints = upper->GetComponents<gb::FixedJoint>().size() + lower->GetComponents<gb::FixedJoint>().size();
  EXPECT_EQ(joints, 1u);
  EXPECT_EQ(tape->tapeJoint()->fixedJoints().size(), 1u);
  EXPECT_FALSE(tape->tapeJoint()->HasSpringJoints());
  EXPECT_EQ(enemy->boundCount(), 1);
}

TEST(TapeTest, TapeAcrossAnArmAndAWallSpringsAndPullingTheArmKillsTheEnemy) {
  TapeWorld w;
  RecordingEnemy* enemy = w.MakeEnemy("enemy", {0, 0, 0});
  enemy->MaxBounds = 100;
  gb::GameObject* arm = w.Bone("arm", &enemy->gameObject(), {-0.6f, 0, 3}, 0.2f, 1.5f);
  // The wall covers x from 0.5 to 2.5 and the arm hangs at -0.6, so the sheet from -1.2 to 1.2
  // reaches both with a free stretch between.
  gb::GameObject* wall = w.Box("wall", {1.5f, 0, 4}, {2, 3, 1});
  auto* wallListener = wall->AddComponent<RecordingListener>();
  w.Steps(1);
  Tape* tape = Thrown(w, {-1.2f, 0, 0}, 2.4f);
  w.Steps(40);
  ASSERT_EQ(tape->tapeJoint()->springJointsData().size(), 1u);
  // The connection is the last thing the wall hears, after the batches that stuck the tape.
  EXPECT_EQ(wallListener->calls.back(), "connected:arm");
  EXPECT_EQ(std::count(enemy->calls.begin(), enemy->calls.end(), "Connected:wall"), 1);
  EXPECT_FALSE(enemy->IsKilled());
  // Moves the arm 0.1 per step, up to 3 units in all, and stops as soon as the enemy dies.
  for (int f = 0; f < 30 && !enemy->IsKilled(); ++f) {
    arm->transform().Translate({-0.1f, 0, 0});
    w.Steps(1);
  }
  EXPECT_TRUE(enemy->IsKilled());
}

// The push off a body that is not an enemy: along the tape's flight, and up by 0.4 of it.
TEST(TapeTest, TheTapePushesAnObstacleAlongItsFlightAndLiftsItByTwoFifths) {
  struct Case {
    float turn;  // degrees about +y
    glm::vec3 along;
  };
  for (const Case& c : {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}}) {
    SCOPED_TRACE(c.turn);
    TapeWorld w;
    w.physics.SetGravity({0, 0, 0});
    gb::Rigidbody* crate = TapeBodyOf(w.Box("crate", {0, 0, 3}, {1, 1, 1}, /*kinematic=*/false));
    crate->SetMass(2);
    w.Steps(1);
    Tape* tape = w.MakeTape({0, 0, 0}, gb::EulerToQuat({0, c.turn, 0}));
    Batch(tape, {crate}, {crate});
    // The push is taken as a change of speed, Force divided by mass. The forward part keeps all of
    // it and the lift is added on top, so the total is longer than `speed`.
    const float speed = w.config.Force() / crate->mass();
    const glm::vec3 v = crate->velocity();
    EXPECT_NEAR(glm::dot(v, c.along), speed, 1e-3f);
    EXPECT_NEAR(v.y, 0.4f * speed, 1e-3f);
    // What remains without the forward and upward parts is sideways motion, and there must be
    // none.
    EXPECT_NEAR(glm::length(v - glm::dot(v, c.along) * c.along - glm::vec3(0, v.y, 0)), 0.0f, 1e-3f);
  }
}

// A tape that flies into one body and then another: each batch tells the listeners of the new
// bodies only, so a body is heard of once however long the tape holds it.
TEST(TapeTest, EachBatchTellsTheListenersOfItsNewBodiesOnly) {
  TapeWorld w;
  gb::GameObject* near = w.Box("near", {-0.8f, 0, 3}, {1.2f, 2, 1});
  // The front faces are at z = 2.5 and z = 3.4, so the sheet meets the near box first and needs
  // further flight to reach the far one.
  gb::GameObject* far = w.Box("far", {0.9f, 0, 3.9f}, {1.2f, 2, 1});
  auto* nearListener = near->AddComponent<RecordingListener>();
  auto* farListener = far->AddComponent<RecordingListener>();
  Thrown(w, {-1.2f, 0, 0}, 2.4f);
  w.Steps(60);
  auto told = [](const RecordingListener* l) {
    std::vector<gb::Rigidbody*> all;
    // Joins the batches in order without removing repeats, so a body told of twice would make the
    // comparison fail.
    for (const auto& batch : l->batches) all.insert(all.end(), batch.begin(), batch.end());
    return all;
  };
  ASSERT_FALSE(farListener->batches.empty()) << "the sheet reached the far body";
  EXPECT_EQ(told(nearListener), (std::vector<gb::Rigidbody*>{TapeBodyOf(near), TapeBodyOf(far)}))
      << "the near body once, then the far one as the sheet reached it";
  EXPECT_EQ(told(farListener), (std::vector<gb::Rigidbody*>{TapeBodyOf(far)}));
  EXPECT_EQ(farListener->batches.front(), (std::vector<gb::Rigidbody*>{TapeBodyOf(far)}));
}

// The wait before a freeze may change everything: the conditions are judged again once it is over.
TEST(TapeTest, AFreezeIsJudgedAgainAfterItsWait) {
  enum class Change { None, TearOff, LightCrate };
  struct Case {
    const char* what;
    Change change;
    bool freezes;
  };
  const Case cases[] = {{"nothing changes", Change::None, true},
                        {"torn off in the wait", Change::TearOff, false},
                        {"a light crate glued in the wait", Change::LightCrate, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TapeWorld w;
    gb::GameObject* wall = w.Box("wall", {0, 0, 5}, {6, 6, 1});
    gb::GameObject* crate = w.Box("crate", {4, 0, 4}, {0.8f, 0.8f, 0.8f}, /*kinematic=*/false);
    crate->SetTag("DynamicObstacle");
    const gb::Ref<Tape> tape = Thrown(w, {-1, 0, 0}, 2.0f);
    while (!tape->pendingFreeze()) w.Steps(1);
    // Steps 0.1 s into the wait of 0.5 s, so the change below lands before the freeze is judged
    // again.
    w.Steps(5);
    if (c.change == Change::TearOff) tape->TearOff({0, 0, -1});
    // The crate stands at x = 4, clear of the sheet, so it is glued by a batch raised by hand. The
    // list keeps the wall, since the crate joins it and does not replace it.
    if (c.change == Change::LightCrate) Batch(tape.Get(), {TapeBodyOf(wall), TapeBodyOf(crate)}, {TapeBodyOf(crate)});
    // Remembers a freeze seen at any step, because a torn tape may be gone before the loop ends.
    bool froze = false;
    // Twice the wait, and a frame on.
    for (int f = 0; f < static_cast<int>(2 * w.config.WaitToFreezeTime() / 0.02f) + 1 && tape; ++f) {
      w.Steps(1);
      froze = froze || (tape && tape->tapeCloth()->IsFreezed());
    }
    EXPECT_EQ(froze, c.freezes);
  }
}

// A tape in the camera's view is never taken for one out of sight; turned away, it goes.
TEST(TapeTest, ATapeTheCameraSeesIsNeverDestroyedAsUnseen) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "in view" : "behind the camera");
    TapeWorld w;
    gb::GameObject* eye = w.engine.CreateGameObject("camera");
    // From z = -4 the camera faces the wall at z = 5 when its turn is 0; a turn of 180 degrees
    // points it the other way.
    eye->transform().SetPositionAndRotation({0, 1, -4}, gb::EulerToQuat({0, seen ? 0.0f : 180.0f, 0}));
    eye->AddComponent<gb::Camera>();
    w.Box("wall", {0, 0, 5}, {6, 6, 1});
    const gb::Ref<Tape> tape = Thrown(w, {-1, 0, 0}, 2.0f);
    tape->DestroyOnUnvisible = true;
    // Three times the limit, so a tape counted as unseen has long been removed, and the Ref then
    // tests false.
    w.Steps(static_cast<int>(3 * w.config.DestroyOnUnVisibleTime() / 0.02f));
    EXPECT_EQ(static_cast<bool>(tape), seen);
  }
}

}  // namespace
}  // namespace gluebound
