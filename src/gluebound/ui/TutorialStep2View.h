#pragma once

#include "gluebound/framework/core/HyperView.h"
#include "platform/core/Ref.h"

namespace gluebound {

/// The second tutorial hint (how to glue a moving enemy), shown by its tutorial stage when it
/// begins and hidden when the stage's enemy is bound. Showing it switches the hint object
/// `Tutorial` on. Registered as "TutorialStep2View".
class TutorialStep2View : public HyperView {
public:
  gb::Ref<gb::GameObject> Tutorial;

  void OnShow() override;
};

}  // namespace gluebound
