/*
 * Runs the physics world through small scenes: resting and sleeping, contact and trigger events,
 * layers, queries, kinematic motion, forces and destruction. PhysicsScene makes the bodies, and
 * its Steps advances frames of one fixed step of 0.02 s, so step counts translate directly into
 * time and distance fallen. Objects that need their events checked carry a ContactJournal, whose
 * folded list is compared with the expected order. Many expected positions follow from the box
 * sizes, for instance a unit box resting at y = 1 on a ground whose top is at 0.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/FixedJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/SpringJoint.h"
#include "platform/physics/PhysicsFixture.h"

namespace gb {
namespace {

using test::ContactJournal;
using test::Motion;
using test::PhysicsScene;

TEST(PhysicsScene, ABoxFallsOntoAStaticBoxAndRestsOnIt) {
  PhysicsScene s;
  s.Box("ground", {0, 0, 0}, {10, 1, 10}, Motion::Static);
  GameObject* box = s.Box("box", {0.3f, 3, -0.2f}, {1, 1, 1}, Motion::Dynamic);
  auto* body = box->GetComponent<Rigidbody>();

  // Half a second of free fall is about 1.2 m, which takes the box from 3 to roughly 1.8, still
  // above its resting height.
  s.Steps(25);
  EXPECT_LT(box->transform().position().y, 2.5f) << "the dynamic body drives its transform";
  s.Steps(125);
  glm::vec3 p = box->transform().position();
  EXPECT_NEAR(p.y, 1.0f, 0.02f) << "resting on the ground's top face";
  EXPECT_NEAR(p.x, 0.3f, 1e-3f);
  EXPECT_NEAR(p.z, -0.2f, 1e-3f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  // The static ground is not counted among the bodies.
  EXPECT_EQ(s.physics.stats().bodies, 1);
}

TEST(PhysicsScene, NestedDynamicBodiesEachLandWhereTheirOwnBodyIs) {
  PhysicsScene s;
  s.Box("ground", {0, 0, 0}, {20, 1, 20}, Motion::Static);
  GameObject* parent = s.engine.CreateGameObject("parent");
  parent->transform().SetPosition({0, 3, 0});
  parent->AddComponent<BoxCollider>();
  GameObject* child = s.engine.CreateGameObject("child");
  child->transform().SetParent(&parent->transform());
  // In the world the child starts at (3, 5, 0), two metres above its parent.
  child->transform().SetLocalPosition({3, 2, 0});
  child->AddComponent<BoxCollider>();
  child->AddComponent<Rigidbody>();  // the child's body first: the order must not matter
  parent->AddComponent<Rigidbody>();
  s.Steps(200);  // a fall of about a second, then two seconds at rest before sleep
  // Both end at the same height, so the child's offset of 2 in y is gone. Had it simply followed
  // its parent, it would hang at y = 3.
  EXPECT_NEAR(parent->transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(child->transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(child->transform().position().x, 3.0f, 0.02f);
  EXPECT_TRUE(child->GetComponent<Rigidbody>()->IsSleeping()) << "no false teleports keep it awake";
}

// A kinematic body that stands still (a wall, a platform) lets what rests on it sleep; once it
// moves it wakes what it carries and pushes it. A spring between sleeping bodies keeps them asleep
// until its other end moves.
TEST(PhysicsScene, StillKinematicBodiesAndSpringsLetBodiesSleepAndWakeThemWhenTheyMove) {
  PhysicsScene s;
  GameObject* platform = s.Box("platform", {0, 0, 0}, {10, 1, 10}, Motion::Kinematic);
  GameObject* box = s.Box("box", {0, 1.5f, 0}, {1, 1, 1}, Motion::Dynamic);
  GameObject* hanging = s.Box("hanging", {3, 1.5f, 0}, {1, 1, 1}, Motion::Dynamic);
  GameObject* post = s.Box("post", {3, 4, 0}, {0.2f, 0.2f, 0.2f}, Motion::Kinematic);
  auto* spring = hanging->AddComponent<SpringJoint>();
  spring->connectedBody = post->GetComponent<Rigidbody>();
  // Its anchors start together and it holds them 2 m apart: at rest it presses the box onto the
  // platform with some 15 N, in every step.
  spring->spring = 10;
  // The box drops from 1.5 to rest at 1, which parts the anchors by 0.5 m. That is 1.5 m short of
  // the minimum, and times 10 gives the 15 N.
  spring->minDistance = 2.0f;
  s.Steps(200);
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping()) << "a still platform keeps nothing awake";
  EXPECT_TRUE(hanging->GetComponent<Rigidbody>()->IsSleeping()) << "nor does a spring to a still post";
  const glm::vec3 resting = hanging->transform().position();

  // Raising the post by 4 m puts the anchors 4.5 m apart, 2.5 m too far, hence 25 N. The box
  // weighs just under 10 N, so it is lifted.
  post->transform().SetPosition({3, 8, 0});  // now it pulls up with some 25 N
  platform->GetComponent<Rigidbody>()->MovePosition({0.5f, 0, 0});
  s.Steps(2);
  EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsSleeping()) << "the platform moved under it";
  EXPECT_FALSE(hanging->GetComponent<Rigidbody>()->IsSleeping()) << "the spring's other end moved";
  s.Steps(20);
  EXPECT_GT(hanging->transform().position().y, resting.y + 0.1f) << "and it pulls";
}

TEST(PhysicsScene, ContactsBeginOnceStayWhileTouchingAndEndOnSeparation) {
  PhysicsScene s;
  GameObject* ground = s.Box("ground", {0, 0, 0}, {10, 1, 10}, Motion::Static);
  // The box's underside starts at 1.1, clear of the ground's top at 0.5, so the contact begins
  // during the run and not at its start.
  GameObject* box = s.Box("box", {0, 1.6f, 0}, {1, 1, 1}, Motion::Dynamic, 2.0f);
  auto* onBox = box->AddComponent<ContactJournal>();
  auto* onGround = ground->AddComponent<ContactJournal>();

  s.Steps(60);
  EXPECT_EQ(onBox->Folded(), (std::vector<std::string>{"enter:ground", "stay:ground"}));
  EXPECT_EQ(onGround->Folded(), (std::vector<std::string>{"enter:box", "stay:box"})) << "static side hears it too";
  EXPECT_GT(onBox->lastImpulse.y, 0.0f) << "the ground pushes the box up";
  // Mass times gravity times the step, 2 * 9.81 * 0.02, is about 0.39 for one step.
  EXPECT_NEAR(onBox->lastImpulse.y, 2.0f * 9.81f * 0.02f, 0.1f) << "resting: the impulse carries the weight";

  box->transform().SetPosition({0, 5, 0});  // lifted away by the game
  // Clears the velocity, so that none is carried over into the new place.
  box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  s.Steps(2);
  EXPECT_EQ(onBox->Folded(), (std::vector<std::string>{"enter:ground", "stay:ground", "exit:ground"}));
  // Both journals heard the contact, yet the pair counts once.
  EXPECT_EQ(s.physics.stats().contactsBegun, 1);
}

TEST(PhysicsScene, TriggersReportEnterAndExitAndPushNothing) {
  PhysicsScene s;
  GameObject* gate = s.Box("gate", {0, 0, 0}, {1, 4, 4}, Motion::Static);
  gate->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* onGate = gate->AddComponent<ContactJournal>();
  // With a radius of 0.25 against a gate reaching from -0.5 to 0.5, the ball touches it while its
  // centre is between about -0.75 and 0.75.
  GameObject* mover = s.Ball("mover", {-3, 0, 0}, 0.25f, Motion::Kinematic);
  auto* onMover = mover->AddComponent<ContactJournal>();
  GameObject* faller = s.Ball("faller", {0, 1, 1}, 0.25f, Motion::Dynamic);

  for (int i = 1; i <= 60; ++i) {
    // The target moves by 0.1 per step, so 60 steps lead from -3 to 3, right through the gate.
    mover->GetComponent<Rigidbody>()->MovePosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
    s.Steps(1);
  }
  EXPECT_NEAR(mover->transform().position().x, 3.0f, 1e-5f) << "kinematic bodies follow their move targets";
  EXPECT_EQ(onMover->Folded(), (std::vector<std::string>{"trigger-enter:gate", "trigger-stay:gate", "trigger-exit:gate"}));
  std::vector<std::string> gateEvents = onGate->Folded();
  EXPECT_EQ(gateEvents.front(), "trigger-enter:faller") << "the dynamic ball starts inside";
  EXPECT_LT(faller->transform().position().y, -2.0f) << "a trigger never holds anything up";
  // Searched for rather than compared as a whole list, because the events of the two balls mix in
  // the gate's journal.
  EXPECT_NE(std::find(gateEvents.begin(), gateEvents.end(), "trigger-exit:mover"), gateEvents.end());
}

TEST(PhysicsScene, TheLayerMatrixDecidesWhatCollides) {
  PhysicsScene s;
  const int ground = PhysicsLayers::NameToLayer("Ground");
  const int ragdoll = PhysicsLayers::NameToLayer("Ragdoll");
  // Stops the test here if a layer name is unknown, before the number is used in the matrix.
  ASSERT_GE(ground, 0);
  ASSERT_GE(ragdoll, 0);
  s.physics.layers().IgnoreLayerCollision(ground, ragdoll);
  EXPECT_TRUE(s.physics.layers().GetIgnoreLayerCollision(ragdoll, ground)) << "the matrix is symmetric";

  s.Box("ground", {0, 0, 0}, {10, 1, 10}, Motion::Static)->SetLayer(ground);
  GameObject* kept = s.Box("kept", {-2, 2, 0}, {1, 1, 1}, Motion::Dynamic);
  GameObject* passing = s.Box("passing", {2, 2, 0}, {1, 1, 1}, Motion::Dynamic);
  // The layer is changed after the collider was made, and the change has to reach the simulation.
  passing->SetLayer(ragdoll);
  s.Steps(60);
  EXPECT_NEAR(kept->transform().position().y, 1.0f, 0.02f);
  // Below the ground's underside at -0.5, so the box has gone right through.
  EXPECT_LT(passing->transform().position().y, -1.0f);

  // Queries take their own masks, whatever the matrix says.
  EXPECT_TRUE(s.physics.CheckSphere({0, 0, 0}, 0.1f, PhysicsLayers::GetMask({"Ground"})));
  // The sphere lies inside the ground box, so the mask alone accounts for the miss.
  EXPECT_FALSE(s.physics.CheckSphere({0, 0, 0}, 0.1f, PhysicsLayers::GetMask({"Ragdoll", "Obstacle"})));
}

TEST(PhysicsScene, SphereCastsPassOverWhatTheyStartInAndReportTheAttachedBody) {
  PhysicsScene s;
  s.Box("start", {0, 0, 0}, {2, 2, 2}, Motion::Static);
  GameObject* root = s.engine.CreateGameObject("enemy");
  root->transform().SetPosition({6, 0, 0});
  root->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* bone = s.engine.CreateGameObject("arm");
  bone->transform().SetParent(&root->transform());
  // Puts the capsule's centre at x = 5 in the world. It has no body of its own; the nearest one is
  // on the root.
  bone->transform().SetLocalPosition({-1, 0, 0});
  bone->AddComponent<CapsuleCollider>()->SetRadius(0.25f);

  QueryHit hit;
  ASSERT_TRUE(s.physics.SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, hit, 20.0f));
  EXPECT_EQ(hit.collider, bone->GetComponent<CapsuleCollider>()) << "the box it starts inside is not hit";
  EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>()) << "a child collider belongs to its ancestor's body";
  // The swept sphere's centre stops where the surfaces meet: 5 - 0.25 - 0.2 = 4.55. The point of
  // contact is on the capsule's surface, at 5 - 0.25 = 4.75.
  EXPECT_NEAR(hit.distance, 5.0f - 0.25f - 0.2f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 4.75f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(s.physics.SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, hit, 4.0f)) << "beyond the maximum distance";
}

TEST(PhysicsScene, QueriesSeeTriggersAsTheGlobalSettingOrTheCallerSays) {
  PhysicsScene s;
  GameObject* zone = s.Box("zone", {3, 0, 0}, {1, 1, 1}, Motion::Static);
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  QueryHit hit;
  struct Case {
    bool global;
    QueryTriggerInteraction asked;
    bool sees;
  };
  // The global switch counts only under UseGlobal; Collide and Ignore each appear with the switch
  // set the other way.
  for (Case c : {Case{true, QueryTriggerInteraction::UseGlobal, true}, Case{false, QueryTriggerInteraction::UseGlobal, false},
                 Case{false, QueryTriggerInteraction::Collide, true}, Case{true, QueryTriggerInteraction::Ignore, false}}) {
    s.physics.queriesHitTriggers = c.global;
    // Both ways of answering a query must agree on triggers.
    for (auto path : {PhysicsWorld::QueryPath::ClosedForm, PhysicsWorld::QueryPath::BulletGeneric}) {
      s.physics.queryPath = path;
      EXPECT_EQ(s.physics.SphereCast({0, 0, 0}, 0.1f, {1, 0, 0}, hit, 10.0f, kAllLayers, c.asked), c.sees);
      EXPECT_EQ(s.physics.Raycast({0, 0, 0}, {1, 0, 0}, hit, 10.0f, kAllLayers, c.asked), c.sees);
      // Centred 0.1 above the zone's top at 0.5 with a radius of 0.2, so the sphere overlaps the
      // box while its centre is outside.
      EXPECT_EQ(s.physics.CheckSphere({3, 0.6f, 0}, 0.2f, kAllLayers, c.asked), c.sees);
    }
  }
}

TEST(PhysicsScene, KinematicBodiesHoldStillUntilSwitchedToDynamic) {
  PhysicsScene s;
  GameObject* box = s.Box("box", {0, 5, 0}, {1, 1, 1}, Motion::Kinematic);
  auto* body = box->GetComponent<Rigidbody>();
  body->AddForce({0, 100, 0}, ForceMode::Impulse);  // nothing pushes a kinematic body
  s.Steps(20);
  EXPECT_EQ(box->transform().position().y, 5.0f);
  // The earlier impulse must not have been saved up: released after the switch, it would throw the
  // box upwards instead of letting it fall about 1.8 m in 30 steps.
  body->SetKinematic(false);
  s.Steps(30);
  EXPECT_LT(box->transform().position().y, 4.0f);
  EXPECT_LT(body->velocity().y, -3.0f);
}

TEST(PhysicsScene, AKinematicBodyMovedThroughItsTransformPushesDynamicOnes) {
  PhysicsScene s;
  s.Box("ground", {0, -0.5f, 0}, {20, 1, 20}, Motion::Static);
  GameObject* paddle = s.Box("paddle", {-3, 0.5f, 0}, {0.5f, 1, 3}, Motion::Kinematic);
  GameObject* crate = s.Box("crate", {0, 0.5f, 0}, {1, 1, 1}, Motion::Dynamic);
  for (int i = 1; i <= 60; ++i) {
    // 0.06 per step is 3 m/s. The paddle ends at 0.6 with its front face at 0.85, so a crate 1
    // wide has its centre at about 1.35 or beyond.
    paddle->transform().SetPosition({-3.0f + 0.06f * static_cast<float>(i), 0.5f, 0});  // as a tween does
    s.Steps(1);
  }
  EXPECT_NEAR(paddle->transform().position().x, 0.6f, 1e-5f) << "the transform leads, the body follows";
  EXPECT_GT(crate->transform().position().x, 1.0f) << "pushed ahead of the paddle";
  EXPECT_NEAR(paddle->GetComponent<Rigidbody>()->position().x, 0.6f, 1e-5f);
}

TEST(PhysicsScene, ForceModesAndExplosionsChangeVelocityAsTheySay) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, from a push of 4 along x on a body of mass 2
  };
  // Impulse divides by the mass, 4 / 2 = 2, and VelocityChange ignores it. Force and Acceleration
  // act over one step of 0.02 s, giving 0.04 with the mass and 0.08 without.
  for (Case c : {Case{ForceMode::Impulse, 2.0f}, Case{ForceMode::VelocityChange, 4.0f},
                 Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f}}) {
    PhysicsScene s;
    // Without gravity the push is the only thing that changes the velocity.
    s.physics.SetGravity({0, 0, 0});
    auto* body = s.Box("box", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic, 2.0f)->GetComponent<Rigidbody>();
    body->AddForce({4, 0, 0}, c.mode);
    s.Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
  }
  PhysicsScene s;
  s.physics.SetGravity({0, 0, 0});
  auto* near = s.Ball("near", {2, 0, 0}, 0.5f, Motion::Dynamic)->GetComponent<Rigidbody>();
  // Even the near side of this ball, at 8.5, is beyond the radius of 5.
  auto* far = s.Ball("far", {-9, 0, 0}, 0.5f, Motion::Dynamic)->GetComponent<Rigidbody>();
  for (Rigidbody* b : {near, far}) b->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 1.0f, ForceMode::VelocityChange);
  EXPECT_GT(near->velocity().x, 0.0f) << "pushed away";
  EXPECT_GT(near->velocity().y, 0.0f) << "and lifted by the upwards modifier";
  // Distance is measured to the ball's surface, 2 - 0.5 = 1.5, which leaves 70 percent of 10, a
  // speed of 7. The upwards modifier turns the push without changing its size. No step is run in
  // between, so the velocity must change at once.
  EXPECT_NEAR(glm::length(near->velocity()), 10.0f * (1.0f - 1.5f / 5.0f), 1e-3f) << "falls off with distance";
  EXPECT_EQ(far->velocity(), glm::vec3(0.0f)) << "outside the radius";
}

TEST(PhysicsScene, BodiesSayWhenTheyAreDestroyed) {
  PhysicsScene s;
  GameObject* box = s.Box("box", {0, 0, 0}, {1, 1, 1}, Motion::Dynamic);
  auto* body = box->GetComponent<Rigidbody>();
  int own = 0, world = 0;
  // Adds one only if the event passes this very body, so the count checks the argument as well as
  // the number of calls.
  body->OnDestroyed.Subscribe([&](Rigidbody* b) { own += b == body; });
  s.physics.BodyDestroyedEvent.Subscribe([&](Rigidbody* b) { world += b == body; });
  s.Steps(1);
  // Destroy only marks the object; the events come when the next frame ends.
  s.engine.Destroy(box);
  EXPECT_EQ(own + world, 0) << "at the end of the frame, like every destruction";
  s.Steps(1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(world, 1);
  EXPECT_EQ(s.physics.stats().bodies, 0);
  // The collider has to be gone from the queries too, not just the body from the count.
  EXPECT_FALSE(s.physics.CheckSphere({0, 0, 0}, 1.0f));
}

}  // namespace
}  // namespace gb
