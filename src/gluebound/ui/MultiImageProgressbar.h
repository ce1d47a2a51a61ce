#pragma once

#include <vector>

#include "gluebound/ui/ProgressbarBase.h"
#include "platform/core/Ref.h"

namespace gb {
class UiImage;
}

namespace gluebound {

/// A bar of segments that fill one after another, each for its share of the total width: at
/// 0.5, segments of 100, 100 and 200 canvas units show the first two full and the third empty.
/// A segment's width is its `sizeDelta.x`, or its laid-out width when its anchors stretch it.
/// When first enabled it measures the total and shows 0. Without segments, or with a total
/// width of 0, it fills nothing. Registered as "MultiImageProgressbar".
class MultiImageProgressbar : public ProgressbarBase {
public:
  std::vector<gb::Ref<gb::UiImage>> images;  ///< fillable images, in filling order

  void SetValue(float v) override;
  void OnEnable() override;

  float totalWidth() const { return _totalWidth; }

private:
  static float WidthOf(const gb::UiImage& image);

  float _totalWidth = 0;
  bool _measured = false;
};

}  // namespace gluebound
