/*
 * Shows a timed line of text that pops in and out by scaling. Show sets up the label and the
 * countdown, Update runs the countdown down and calls Hide, and Hide shrinks the label before
 * switching it off. Both Show and Hide first kill the tweens on the label's object, so the two
 * animations never compete for its scale.
 */
#include "gluebound/ui/SimpleMessage.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<SimpleMessage>("SimpleMessage").Field("_textfield", &SimpleMessage::_textfield);

constexpr float kPopSeconds = 0.12f;
constexpr float kPopFrom = 0.3f;
}  // namespace

gb::UiText* SimpleMessage::Label() {
  // The label is looked up and switched off once only; doing so on a later call would blank a
  // message that is showing.
  if (!_labelTaken) {
    _labelTaken = true;
    if (!_textfield) _textfield = gameObject().GetComponentInChildren<gb::UiText>(true);
    if (gb::UiText* label = _textfield.Get()) label->gameObject().SetActive(false);
  }
  return _textfield.Get();
}

void SimpleMessage::OnEnable() { Label(); }

void SimpleMessage::Show(const std::string& message, float duration, float verticalAlignment,
                         const ProtoUIFontOptions& options) {
  // Fetched before anything else, so that if Show comes ahead of OnEnable, the one-time switch-off
  // happens before the line is turned on.
  gb::UiText* label = Label();
  if (!label) return;
  gb::GameObject& line = label->gameObject();
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  // A pop-out still running would switch the new message off when it ends.
  tweens.Kill(line);
  label->fontSize = options.size;
  label->color = options.color;
  line.SetActive(true);
  label->text = message;
  if (gb::UiRect* rect = line.GetComponent<gb::UiRect>()) {
    // The pivot alone only moves the line about its anchor; anchored at the same height, 0 puts
    // the line at the top of the screen and 1 at the bottom.
    rect->pivot = {0.5f, 1.0f - verticalAlignment};
    // The alignment counts from the top and the anchors from the bottom: 0.25 becomes 0.75.
    rect->anchorMin.y = rect->anchorMax.y = 1.0f - verticalAlignment;
  }
  // The largest float stands for no limit: subtracting a frame's time from it changes nothing at
  // that precision.
  _elapsedTime = duration > 0 ? duration : std::numeric_limits<float>::max();
  line.transform().SetLocalScale(glm::vec3(kPopFrom));
  tweens.DOScale(line.transform(), 1.0f, kPopSeconds).SetEase(gb::Ease::OutBack).SetLink(gameObject());
}

void SimpleMessage::Hide() {
  gb::UiText* label = Label();
  if (!label) return;
  gb::TweenManager& tweens = gb::TweenManager::Of(engine());
  gb::Ref<gb::GameObject> line = &label->gameObject();
  tweens.Kill(*line);
  tweens.DOScale(line->transform(), 0.0f, kPopSeconds)
      .SetEase(gb::Ease::InBack)
      .SetLink(gameObject())
      .OnComplete([line] {
        // Switched off only when the shrink completes, so the pop-out can be seen.
        if (gb::GameObject* o = line.Get()) o->SetActive(false);
      });
}

void SimpleMessage::Update() {
  if (_elapsedTime <= 0) return;
  _elapsedTime -= gb::Time::deltaTime();
  if (_elapsedTime < 0) {
    // Cleared first, so the countdown calls Hide once.
    _elapsedTime = 0;
    Hide();
  }
}

}  // namespace gluebound
