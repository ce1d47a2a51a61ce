#pragma once

#include "gluebound/framework/core/HyperView.h"

namespace gluebound {

/// The second tutorial hint (how to glue a moving enemy), shown while its tutorial stage waits
/// for the first bind. So far only the view that the stage shows and hides; its contents are the
/// level's. Registered as "TutorialStep2View".
class TutorialStep2View : public HyperView {};

}  // namespace gluebound
