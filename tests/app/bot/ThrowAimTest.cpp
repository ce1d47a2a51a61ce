/*
 * Checks that a computed pointer gesture, played frame by frame into a small level, throws a tape
 * through a chosen point and onto the body standing there. Handlers subscribed before the gesture
 * record the throw ray and the bodies the tape attaches to; the checks read those records
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/bot/ThrowAim.h"
#include "gluebound/level/LevelWorld.h"
#include "gluebound/tape/TapeConfig.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace gluebound {
namespace {

using test::LevelWorld;

// A body standing where an enemy would: a kinematic capsule of a person's size, feet on the ground.
gb::Rigidbody* StandIn(gb::Engine& engine, const glm::vec3& feet) {
  gb::GameObject* o = engine.CreateGameObject("Enemy");
  // The capsule is centred on its object, so half of its 1.8 height puts its lower end at the
  // feet.
  o->transform().SetPosition(feet + glm::vec3(0, 0.9f, 0));
  auto* capsule = o->AddComponent<gb::CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.8f);
  auto* body = o->AddComponent<gb::Rigidbody>();
  body->SetKinematic(true);
  return body;
}

// One press, frames - 2 drags and one release: 5 frames give 1 + 3 + 1. The pointer is set once
// more before the release, because a gesture of 2 frames has no drag to bring it there.
void Play(LevelWorld& w, const PointerGesture& g) {
  w.Press(g.press);
  for (int frame = 1; frame < g.frames - 1; ++frame) w.DragTo(g.release);
  w.pointer->position = {g.release, 0};
  w.Release();
}

TEST(ThrowAim, ATapeThrownByTheGestureFliesThroughTheTargetAndSticksToTheBodyThere) {
  struct Case {
    const char* name;
    glm::vec3 feet;
    float aimHeight;  // above the feet
    float length;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 7}, 1.2f, 1.05f},
      {"ahead on the left", {-2.5f, 0, 8}, 1.0f, 1.05f},
      {"far on the right", {3, 0, 13}, 1.4f, 1.05f},
      {"close, a long tape", {0.8f, 0, 4}, 0.9f, 2.5f},
      {"to the side, a short tape", {-3.5f, 0, 6}, 1.2f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld w({.stageCount = 1, .playerTemplate = true});
    w.player->MoveSpeed = 0;
    w.Play();
    gb::Rigidbody* enemy = StandIn(w.engine, c.feet);
    const glm::vec3 target = c.feet + glm::vec3(0, c.aimHeight, 0);

    Tape* thrown = nullptr;
    float missedBy = -1;
    bool hit = false;
    w.level->OnTapeThrown.Subscribe([&](Tape* tape) {
      thrown = tape;
      const glm::vec3 d = tape->GetDirection(*w.camera);
      const glm::vec3 eye = w.camera->transform().position();
      // With d of unit length, the length of this cross product is the distance from the target to
      // the line of the throw.
      missedBy = glm::length(glm::cross(target - eye, d));
      tape->OnBodyAttached.Subscribe([&](const std::vector<gb::Rigidbody*>& bodies) {
        // Once true it stays true, even if a later attachment lists other bodies only.
        hit = hit || std::find(bodies.begin(), bodies.end(), enemy) != bodies.end();
      });
    });
    const TapeConfig& config = *w.engine.assets().Load<TapeConfig>("data/TapeConfig.json");
    Play(w, AimThrowAt(*w.camera, target, AimedTape::Of(*w.level, config, c.length)));

    // Must come before the distance check: missedBy starts at -1, which would pass as a near miss
    // if nothing was thrown.
    ASSERT_NE(thrown, nullptr) << "the gesture throws";
    EXPECT_LT(missedBy, 0.02f) << "the throw ray passes through the target";
    for (int i = 0; i < 120 && !hit; ++i) w.Frames(1);
    EXPECT_TRUE(hit) << "the tape sticks to the body at the target";
  }
}

}  // namespace
}  // namespace gluebound
