#include "app/bot/RescueBot.h"

#include <limits>
#include <vector>

#include "app/bot/ScreenBot.h"
#include "gluebound/player/Balloon.h"
#include "gluebound/stages/ChainSawRV.h"
#include "gluebound/stages/ChainsawStageRV.h"
#include "gluebound/stages/CoilStageRV.h"
#include "gluebound/stages/PressRV.h"
#include "gluebound/stages/PressStageRV.h"
#include "gluebound/ui/RVStageView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/PublisherAds.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound::bot {

namespace {
constexpr const char* kHelp = "HELP";
constexpr const char* kIgnore = "NO, THANKS";

// The drawn box of everything beneath `object`; its position when nothing is drawn.
gb::Bounds DrawnBounds(const gb::GameObject& object) {
  std::optional<gb::Bounds> box;
  for (const gb::MeshRenderer* r : object.GetComponentsInChildren<gb::MeshRenderer>()) {
    const gb::Bounds b = r->bounds();
    if (!box)
      box = b;
    else {
      box->Encapsulate(b.min);
      box->Encapsulate(b.max);
    }
  }
  if (box) return *box;
  const glm::vec3 p = object.transform().position();
  return {p, p};
}

// The point on the side of `box` that faces the camera.
// How far from the coil's middle the bot aims (its template's coil is 1.5 long, its rails 1.9 apart).
constexpr float kCoilEndReach = 0.6f;

glm::vec3 FrontOf(const gb::Bounds& box, const glm::vec3& at, const gb::Camera& camera) {
  glm::vec3 p = at;
  p.z = camera.transform().position().z < box.center().z ? box.min.z : box.max.z;
  return p;
}
}  // namespace

std::optional<RescueAnswer> ParseRescueAnswer(const std::string& text) {
  if (text == "help") return RescueAnswer::Help;
  if (text == "ignore") return RescueAnswer::Ignore;
  if (text == "timer") return RescueAnswer::Timer;
  return std::nullopt;
}

const char* ToString(RescueAnswer answer) {
  switch (answer) {
    case RescueAnswer::Help: return "help";
    case RescueAnswer::Ignore: return "ignore";
    case RescueAnswer::Timer: return "timer";
  }
  return "help";
}

bool RescueBot::PressCaption(const std::string& caption, int nextFrame) {
  for (const SeenButton& b : SeenButtons(engine()))
    if (b.screen == "RVStageView" && b.caption == caption) {
      input->Press(nextFrame, b.rect.center());
      _releaseNext = true;
      return true;
    }
  return false;
}

void RescueBot::LateUpdate() {
  if (!input) return;
  const int nextFrame = engine().time().frameCount + 1;
  if (_releaseNext) {
    input->Release(nextFrame);
    _releaseNext = false;
    return;
  }
  RVStageView* offer = engine().FindObjectOfType<RVStageView>();
  if (!offer || !offer->IsViewActive()) {
    _seenAt = -1;
    return;
  }
  if (ads && ads->shownAd()) return;  // the ad is the screen now
  const double now = engine().time().time;
  if (_seenAt < 0 || offer->targetStageRV() != _stage.Get()) {
    // A new offer: look at it before answering, as a player reads it.
    _stage = offer->targetStageRV();
    _seenAt = now;
    _helpAt = -1;
    _answered = false;
    _throws = 0;
    _lastAnswer = ToString(answer);
    return;
  }
  if (now - _seenAt < kReadSeconds) return;
  if (!_answered) {
    if (answer == RescueAnswer::Timer) {
      // The countdown refuses by itself; an offer that stays past it waits for a button.
      if (offer->TimeLeft > 0 || now - _seenAt < offer->SkipTime + kHelpGiveUpSeconds) return;
      if (PressCaption(kIgnore, nextFrame)) _answered = true;
      return;
    }
    const bool help = answer == RescueAnswer::Help;
    if (PressCaption(help ? kHelp : kIgnore, nextFrame)) {
      _answered = true;
      if (help) _helpAt = now;
    }
    return;
  }
  // Help did nothing (no ad to show): the offer is still up, so turn it down as a person would.
  if (_helpAt >= 0 && now - _helpAt >= kHelpGiveUpSeconds && PressCaption(kIgnore, nextFrame)) {
    _helpAt = -1;
    _lastAnswer = "ignore";
  }
}

std::optional<glm::vec3> RescueBot::AimPoint(const gb::Camera& camera) {
  StageRV* stage = nullptr;
  engine().ForEachObjectOfType<StageRV>([&](StageRV& s) {
    if (!stage && s.AgreedToHelp() && s.Active() && !s.PendingComplete() && !s.IsComplete()) stage = &s;
  });
  if (!stage) return std::nullopt;
  ++_throws;
  const float side = _throws % 2 == 0 ? 1.0f : -1.0f;  // alternate between the hazard's two sides
  if (auto* press = dynamic_cast<PressStageRV*>(stage)) {
    // The seam between the head and a post of the frame: one tape holds both.
    const gb::GameObject* head = press->press ? press->press->Kernel.Get() : nullptr;
    if (!head) return std::nullopt;
    const gb::Bounds box = DrawnBounds(*head);
    const glm::vec3 c = box.center();
    return FrontOf(box, {side > 0 ? box.max.x : box.min.x, c.y, c.z}, camera);
  }
  if (auto* chainsaw = dynamic_cast<ChainsawStageRV*>(stage)) {
    // Between the saw and the balloon nearest to it.
    const ChainSawRV* saw = chainsaw->ChainSaw.Get();
    if (!saw) return std::nullopt;
    const glm::vec3 s = saw->transform().position();
    const Balloon* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Balloon* b : chainsaw->gameObject().GetComponentsInChildren<Balloon>()) {
      const float d = glm::distance(DrawnBounds(b->gameObject()).center(), s);
      if (d < best) {
        best = d;
        nearest = b;
      }
    }
    if (!nearest) return std::nullopt;
    const gb::Bounds box = DrawnBounds(saw->gameObject());
    return FrontOf(box, (s + DrawnBounds(nearest->gameObject()).center()) * 0.5f, camera);
  }
  if (auto* coil = dynamic_cast<CoilStageRV*>(stage)) {
    // Near the coil's end, a little in from its box's edge: a tape there lies across the coil and
    // the rail beside it. Aimed at the edge itself, most tapes caught the rail's top alone, and a
    // coil come to rest before its last snaps could not be stopped at all.
    const gb::Rigidbody* body = coil->Coil.Get();
    if (!body) return std::nullopt;
    const gb::Bounds box = DrawnBounds(body->gameObject());
    const glm::vec3 c = box.center();
    return FrontOf(box, {c.x + side * kCoilEndReach, c.y, c.z}, camera);
  }
  return std::nullopt;
}

}  // namespace gluebound::bot
