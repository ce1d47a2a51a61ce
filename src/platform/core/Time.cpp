/*
 * Forwards each call to the TimeState of whichever engine is current at that moment; nothing is
 * stored here, so switching engines switches the clock.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace gb {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
double Time::timeSinceLevelLoad() { return Engine::Current().time().timeSinceLevelLoad(); }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is stored as 0, so -0.5 pauses game time; there is no upper limit.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace gb
