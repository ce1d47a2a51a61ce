#include "gluebound/ui/BumpOnClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<BumpOnClick>("BumpOnClick")
                            .Field("Scale", &BumpOnClick::Scale, 0.0, 100.0)
                            .Field("DownScale", &BumpOnClick::DownScale, 0.0, 100.0)
                            .Field("Duration", &BumpOnClick::Duration, 0.0, 60.0)
                            .Field("Easing", &BumpOnClick::Easing);
}  // namespace

void BumpOnClick::OnEnable() {
  if (_remembered) return;
  _remembered = true;
  localScale = transform().localScale();
  _button = gameObject().GetComponentInParent<gb::UiButton>(/*includeInactive=*/true);
}

void BumpOnClick::OnDisable() { SetDown(false); }

// The canvas hands a press to one handler, the button; the bump follows the button's held state
// instead of taking the press from it.
void BumpOnClick::Update() {
  const gb::UiButton* b = _button.Get();
  SetDown(b && b->pressed());
}

void BumpOnClick::SetDown(bool down) {
  if (down == _down) return;
  _down = down;
  transform().SetLocalScale(down ? localScale * DownScale : localScale);
}

}  // namespace gluebound
