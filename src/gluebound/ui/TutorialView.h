#pragma once

#include "gluebound/framework/core/HyperView.h"

namespace gluebound {

/// A tutorial hint that goes away when the player lets go: while shown, a release of the
/// primary pointer (as the input provider reports it) hides it. Registered as "TutorialView".
class TutorialView : public HyperView {
public:
  void Update() override;
};

}  // namespace gluebound
