#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/spline/SplineFollower.h"

namespace gb {
namespace {

// A bend with uneven control point spacing: equal parameter steps would bunch up on the short legs.
const std::vector<glm::vec3> kBend = {{0, 0, 0}, {1, 0, 6}, {2, 0, 8}, {6, 0, 12}, {16, 0, 14}};

TEST(SplinePath, SamplesAreEvenlySpacedByArcLength) {
  SplinePath path(kBend);
  const int n = 50;
  const double step = path.Length() / n;
  double walked = 0;
  SplineSample previous = path.Evaluate(0);
  EXPECT_EQ(previous.position, kBend.front());
  for (int i = 1; i <= n; ++i) {
    SplineSample s = path.Evaluate(static_cast<double>(i) / n);
    double chord = glm::length(s.position - previous.position);
    EXPECT_NEAR(chord, step, step * 0.02) << "step " << i;
    walked += chord;
    previous = s;
  }
  EXPECT_EQ(previous.position, kBend.back());
  EXPECT_NEAR(walked, path.Length(), path.Length() * 0.002);
  EXPECT_NEAR(path.Length(0.25, 0.75), path.Length() / 2, 1e-9);

  SplinePath straight({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(straight.Length(), 10.0, 1e-5);
  EXPECT_NEAR(straight.Evaluate(0.3).position.z, 3.0f, 1e-5f);
  EXPECT_EQ(straight.Evaluate(0.3).forward, glm::vec3(0, 0, 1));
}

TEST(SplinePath, ProjectionFindsTheNearestPercent) {
  SplinePath path(kBend);
  for (double p : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
    SCOPED_TRACE(p);
    SplineSample s = path.Evaluate(p);
    glm::vec3 side = glm::normalize(glm::cross(s.forward, glm::vec3(0, 1, 0)));
    // Off to the side and above: the nearest path point is still the sample.
    EXPECT_NEAR(path.Project(s.position + side * 0.3f + glm::vec3(0, 0.5f, 0)), p, 0.003);
  }
  EXPECT_DOUBLE_EQ(path.Project({-5, 0, -5}), 0.0);  // before the start
  EXPECT_DOUBLE_EQ(path.Project({30, 0, 15}), 1.0);   // past the end
  EXPECT_DOUBLE_EQ(SplinePath({{1, 2, 3}}).Project({0, 0, 0}), 0.0);  // a point has one percent
  EXPECT_DOUBLE_EQ(SplinePath().Length(), 0.0);
}

TEST(SplineFollower, FiresTheTriggersCrossedInPathOrderEachOnce) {
  Engine engine;
  GameObject* pathObject = engine.CreateGameObject("path");
  Spline* spline = pathObject->AddComponent<Spline>();
  spline->points = kBend;
  SplineFollower* follower = engine.CreateGameObject("walker")->AddComponent<SplineFollower>();
  follower->SetSpline(spline);
  follower->RebuildImmediate();

  std::vector<std::string> fired;
  auto trigger = [&](std::string name, double at, SplineTrigger::Kind kind = SplineTrigger::Kind::Forward) {
    auto t = std::make_shared<SplineTrigger>();
    t->name = name;
    t->percent = at;
    t->kind = kind;
    t->onCross = [&fired, name] { fired.push_back(name); };
    return t;
  };
  SplineTriggerGroup stages{"Stage triggers", true, {trigger("late", 0.6), trigger("early", 0.4)}};
  SplineTriggerGroup other{"Other", true, {trigger("middle", 0.5), trigger("back", 0.45, SplineTrigger::Kind::Backward)}};
  SplineTriggerGroup off{"Off", false, {trigger("never", 0.5)}};
  spline->SetTriggerGroups({stages, other, off});

  struct Step {
    double from, to;
    std::vector<std::string> expected;  // everything fired so far
  };
  const std::vector<Step> steps = {
      {0.0, 0.3, {}},
      {0.3, 0.7, {"early", "middle", "late"}},  // three in one frame, by path position
      {0.7, 0.2, {"early", "middle", "late", "back"}},  // back over them: only the backward one
      {0.2, 0.8, {"early", "middle", "late", "back"}},  // fire-once: nothing again
  };
  for (const Step& s : steps) {
    follower->Move(s.from, s.to);
    EXPECT_EQ(fired, s.expected) << s.from << " -> " << s.to;
  }
  EXPECT_DOUBLE_EQ(follower->result().percent, 0.8);

  // A trigger exactly at the end of a move fires then, not again on the next move.
  fired.clear();
  spline->SetTriggerGroups({SplineTriggerGroup{"edge", true, {trigger("edge", 0.9)}}});
  follower->Move(0.8, 0.9);
  follower->Move(0.9, 1.0);
  EXPECT_EQ(fired, std::vector<std::string>{"edge"});
}

}  // namespace
}  // namespace gb
