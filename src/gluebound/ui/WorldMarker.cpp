/*
 * Switches the layer images of one level marker on and off. SetStatus resets the marker to its
 * base look, SetHasNewItem then swaps that look for an item's icon, and Start reads which pins
 * ended up lit to clear neighbouring tape pins and start the bob. The layers' active flags are the
 * only state kept between these calls, so they have to come in that order.
 */
#include "gluebound/ui/WorldMarker.h"

#include "gluebound/shop/ItemModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<WorldMarker>("WorldMarker")
                            .Field("Future", &WorldMarker::Future)
                            .Field("Current", &WorldMarker::Current)
                            .Field("CurrentPin", &WorldMarker::CurrentPin)
                            .Field("Completed", &WorldMarker::Completed)
                            .Field("Tape", &WorldMarker::Tape)
                            .Field("TapePin", &WorldMarker::TapePin)
                            .Field("Gun", &WorldMarker::Gun)
                            .Field("GunPin", &WorldMarker::GunPin)
                            .Field("Boss", &WorldMarker::Boss)
                            .Field("BossPin", &WorldMarker::BossPin);
}  // namespace

bool WorldMarker::IsOn(const gb::Ref<gb::UiImage>& layer) {
  const gb::UiImage* image = layer.Get();
  return image && image->gameObject().activeSelf();
}

void WorldMarker::Set(const gb::Ref<gb::UiImage>& layer, bool on) {
  if (gb::UiImage* image = layer.Get()) image->gameObject().SetActive(on);
}

void WorldMarker::SetStatus(bool active, bool finished, bool isBoss) {
  // Clears the icons and pins an earlier SetHasNewItem may have lit, which would otherwise stay on
  // under the new status.
  for (const auto* layer : {&Tape, &TapePin, &Gun, &GunPin, &BossPin}) Set(*layer, false);
  Set(Boss, isBoss);
  Set(Future, !(active && finished));
  Set(Current, active);
  Set(CurrentPin, active);
  Set(Completed, finished);
}

void WorldMarker::SetHasNewItem(const ItemModel& item, bool hidePin) {
  // Worked out before Current is switched off below. A current marker already shows CurrentPin,
  // which this method leaves on, so its item gets no second pin.
  const bool pin = !(IsOn(Current) || hidePin);
  if (item.Type == ItemType::Gun) {
    Set(Gun, true);
    Set(GunPin, pin);
  } else {
    Set(Tape, true);
    Set(TapePin, pin);
  }
  Set(Future, false);
  Set(Current, false);
  Set(Completed, false);
}

void WorldMarker::Start() {
  if (IsOn(GunPin)) {
    gb::Transform* row = transform().parent();
    const int count = row ? row->childCount() : 0;
    for (int i = 0; i < count; ++i) {
      if (&row->GetChild(i)->gameObject() != &gameObject()) continue;
      // The gun pin wins over a tape pin on either side. At the ends of the row one index falls
      // outside, such as -1 for i = 0, and is skipped.
      for (int n : {i - 1, i + 1}) {
        if (n < 0 || n >= count) continue;
        if (auto* neighbour = row->GetChild(n)->gameObject().GetComponent<WorldMarker>()) Set(neighbour->TapePin, false);
      }
    }
  }
  if (IsOn(CurrentPin)) {
    // The canvas places by rectangles, so the bob moves the pin's rectangle.
    auto* rect = CurrentPin->gameObject().GetComponent<gb::UiRect>();
    if (!rect) return;
    // The resting height is the low end of the bob: a pin at y = 20 rises to 30 in 0.34 s and
    // returns, endlessly.
    const float start = rect->anchoredPosition.y;
    // The tween has no last loop, so its callback looks the rectangle up through a Ref at each
    // step and does nothing once that gives null.
    gb::Ref<gb::UiRect> pin(rect);
    gb::TweenManager::Of(engine())
        .To(CurrentPin->gameObject(), start, start + kPinBob, kPinBobSeconds,
            [pin](float y) {
              if (gb::UiRect* r = pin.Get()) r->anchoredPosition.y = y;
            })
        .SetEase(gb::Ease::OutCubic)
        .SetLoops(-1, gb::LoopType::Yoyo);
  }
}

}  // namespace gluebound
