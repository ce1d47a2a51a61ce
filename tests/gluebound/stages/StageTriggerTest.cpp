/*
 * Checks how stage triggers placed beside a path become triggers on its spline and begin their
 * stages as the follower moves. Each test places its triggers, builds the path and the follower
 * last, and then moves the follower over chosen stretches by hand. The begin events fill a list of
 * stage names, which shows which stages began, in what order and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gluebound/stages/StageRig.h"
#include "gluebound/stages/StageTrigger.h"
#include "gluebound/stages/WalkableSpline.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace gluebound {
namespace {

/// A straight path 30 long along +z, stages beside it, and the player's follower on it.
struct PathRig : test::StageRig {
  std::vector<std::string> begun;

  Stage* StageWithTriggerAt(const std::string& name, float z) {
    // The enemy two metres past the trigger is needed: an empty stage completes at once and raises
    // no begin event.
    Stage* stage = MakeStage(name, {{0, 0, z + 2}});
    stage->OnBeginEvent.Subscribe([this](Stage* s) { begun.push_back(s->name()); });
    TriggerAt(z, &stage->transform());
    return stage;
  }
  // The parent may be null, which gives a trigger that belongs to no stage.
  StageTrigger* TriggerAt(float z, gb::Transform* parent) {
    gb::GameObject* object = ctx.engine.CreateGameObject("Trigger");
    if (parent) object->transform().SetParent(parent, false);
    object->transform().SetPosition({1.5f, 0, z});  // beside the path, not on it
    return object->AddComponent<StageTrigger>();
  }
  gb::SplineFollower* BuildPath() {
    gb::GameObject* path = ctx.engine.CreateGameObject("Path");
    spline = path->AddComponent<gb::Spline>();
    spline->points = {{0, 0, 0}, {0, 0, 30}};
    // The points are filled in by hand, so the spline is rebuilt before the path component and the
    // follower use it.
    spline->Rebuild();
    path->AddComponent<WalkableSpline>();
    auto* follower = player->gameObject().AddComponent<gb::SplineFollower>();
    follower->SetSpline(spline);
    return follower;
  }

  gb::Spline* spline = nullptr;
};

TEST(StageTriggerTest, TriggersCrossedInOneMoveBeginTheirStagesInPathOrder) {
  PathRig rig;
  // Listed far first: the scene's order is not the path's.
  rig.StageWithTriggerAt("Far", 20);
  rig.TriggerAt(15, nullptr);  // belongs to no stage
  rig.StageWithTriggerAt("Near", 10);
  gb::SplineFollower* follower = rig.BuildPath();

  ASSERT_EQ(rig.spline->triggerGroups().size(), 1u);
  const gb::SplineTriggerGroup& group = rig.spline->triggerGroups()[0];
  EXPECT_EQ(group.name, "Stage triggers");
  ASSERT_EQ(group.triggers.size(), 3u);
  std::vector<std::string> names;
  for (const auto& t : group.triggers) names.push_back(t->name);
  // Sorted by distance along the path, not by creation. The trigger without a stage keeps its
  // place under an empty name.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "", "Far"}));
  // The trigger stands 1.5 to the side, so its place comes from the nearest part of the path: 10
  // of 30 metres.
  EXPECT_NEAR(group.triggers[0]->percent, 10.0 / 30, 1e-3);
  EXPECT_NEAR(group.triggers[2]->percent, 20.0 / 30, 1e-3);

  // The count includes the trigger without a stage, which fires but begins nothing, so three
  // triggers give two names.
  EXPECT_EQ(follower->Move(0, 1), 3);
  EXPECT_EQ(rig.begun, (std::vector<std::string>{"Near", "Far"}));
}

TEST(StageTriggerTest, EachTriggerFiresOnceAndOnlyWalkingForward) {
  PathRig rig;
  rig.StageWithTriggerAt("Near", 10);
  gb::SplineFollower* follower = rig.BuildPath();
  // From 15 m back to 3 m, so the trigger at 10 m lies in between and must not fire or be used up.
  follower->Move(0.5, 0.1);  // backwards over it
  EXPECT_TRUE(rig.begun.empty());
  follower->Move(0.1, 0.5);
  // Going back does not arm it again: the second forward crossing adds no name.
  follower->Move(0.5, 0.1);
  follower->Move(0.1, 0.5);
  EXPECT_EQ(rig.begun, (std::vector<std::string>{"Near"}));
}

TEST(StageTriggerTest, ATriggerBeginsTheStageItBelongsToWhenCrossed) {
  PathRig rig;
  StageTrigger* trigger = rig.TriggerAt(10, nullptr);
  gb::SplineFollower* follower = rig.BuildPath();
  EXPECT_EQ(trigger->Stage(), nullptr);
  // Only later does it find itself beneath a stage.
  Stage* stage = rig.MakeStage("Late", {{0, 0, 12}});
  stage->OnBeginEvent.Subscribe([&](Stage* s) { rig.begun.push_back(s->name()); });
  trigger->transform().SetParent(&stage->transform(), true);

  // The stage was made after the path, so the trigger has to look for it when crossed and not keep
  // the answer it had when the path was built.
  follower->Move(0, 0.5);
  EXPECT_EQ(rig.begun, (std::vector<std::string>{"Late"}));
  EXPECT_EQ(trigger->Stage(), stage);
}

}  // namespace
}  // namespace gluebound
