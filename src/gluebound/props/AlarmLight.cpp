/*
 * Alternates two lamps by alpha alone, working on copies of the configured colours. `On`, `Off`
 * and the timer in `Update` change the state, and `Apply` turns that state into both lamps'
 * colours.
 */
#include "gluebound/props/AlarmLight.h"

#include "gluebound/props/PropActions.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace gluebound {

namespace {
const bool registered = gb::RegisterType<AlarmLight>("AlarmLight")
                            .Field("red", &AlarmLight::red)
                            .Field("blue", &AlarmLight::blue)
                            .Field("frequency", &AlarmLight::frequency)
                            .Field("faded", &AlarmLight::faded, 0.0, 1.0)
                            .Field("colorRed", &AlarmLight::colorRed)
                            .Field("colorBlue", &AlarmLight::colorBlue)
                            .Operation("On", &AlarmLight::On)
                            .Operation("Off", &AlarmLight::Off);
}  // namespace

// The colours are copied once here, so later changes to `colorRed` or `colorBlue` do not show.
void AlarmLight::Start() {
  _countdown = frequency;
  _colorRed = colorRed;
  _colorBlue = colorBlue;
  Apply();
}

void AlarmLight::Update() {
  if (!_isOn) return;
  _countdown -= engine().time().deltaTime;
  if (_countdown > 0) return;
  // Reloading drops the overshoot: at 0.3 s and frames of 0.2 s, each flash lasts two frames, 0.4
  // s.
  _countdown = frequency;
  _isRed = !_isRed;
  Apply();
}

void AlarmLight::On() {
  PropActions::Note(engine(), "AlarmLight");
  _isOn = true;
  Apply();
}

void AlarmLight::Off() {
  PropActions::Note(engine(), "AlarmLight");
  _isOn = false;
  Apply();
}

void AlarmLight::Apply() {
  // With red's turn and `faded` 0.3, red gets alpha 1 and blue 0.3.
  _colorRed.a = !_isOn ? 0 : _isRed ? 1 : faded;
  _colorBlue.a = !_isOn ? 0 : _isRed ? faded : 1;
  if (gb::MeshRenderer* lamp = red.Get()) lamp->material()->SetColor(_colorRed);
  if (gb::MeshRenderer* lamp = blue.Get()) lamp->material()->SetColor(_colorBlue);
}

}  // namespace gluebound
