/*
 * Spreads one progress value over several images in list order, each covering its part of their
 * summed width. The total is measured once, at the first enable, and SetValue divides by it
 * afterwards.
 */
#include "gluebound/ui/MultiImageProgressbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<MultiImageProgressbar>("MultiImageProgressbar")
                            .Base<ProgressbarBase>()
                            .Field("images", &MultiImageProgressbar::images);
}  // namespace

float MultiImageProgressbar::WidthOf(const gb::UiImage& image) {
  const gb::UiRect* rect = image.gameObject().GetComponent<gb::UiRect>();
  if (!rect) return 0;
  // With equal anchors `sizeDelta` is the width itself; with stretched ones it is only the
  // difference from the anchor span, so the laid-out size is used instead.
  if (rect->anchorMin.x == rect->anchorMax.x) return std::max(rect->sizeDelta.x, 0.0f);
  return rect->rect().size().x;
}

void MultiImageProgressbar::OnEnable() {
  if (_measured) return;
  _measured = true;
  _totalWidth = 0;
  for (const gb::Ref<gb::UiImage>& image : images)
    if (const gb::UiImage* i = image.Get()) _totalWidth += WidthOf(*i);
  SetValue(0);
}

void MultiImageProgressbar::SetValue(float v) {
  // Shares of a total of 0 (or of a width no number holds) would be 0 / 0: the bar stays empty.
  const bool measurable = _totalWidth > 0 && std::isfinite(_totalWidth);
  float share = 0;
  for (const gb::Ref<gb::UiImage>& ref : images) {
    gb::UiImage* image = ref.Get();
    if (!image) continue;
    if (!measurable) {
      image->fillAmount = 0;
      continue;
    }
    const float own = WidthOf(*image) / _totalWidth;
    // With widths 100, 100 and 200 and v = 0.6, the third image starts at share 0.5 and owns 0.5,
    // so it fills to 0.1 / 0.5 = 0.2.
    image->fillAmount = own > 0 ? std::clamp((v - share) / own, 0.0f, 1.0f) : 0.0f;
    share += own;
  }
}

}  // namespace gluebound
