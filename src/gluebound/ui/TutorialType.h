#pragma once

namespace gluebound {

/// The three hints of the screen kit's tutorial screens.
enum class TutorialType { Slide = 0, Swerve = 1, Swipe = 2 };

}  // namespace gluebound
