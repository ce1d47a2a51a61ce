#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineService.h"

namespace gb {

class Engine;

/// A development panel drawn over the game as one Dear ImGui window: rows of buttons, labels,
/// sliders and left/right selectors that the game describes, and a corner button beside it.
/// Drawing only queues what the user did (`actions`); the game takes the queue in its next
/// update, so no game code runs inside the frame's drawing. Headless runs never draw it: tests
/// push actions as the drawer would, or drive the game's own controls.
class DevPanel : public EngineService {
public:
  struct Row {
    enum class Kind { Button, Slider, Selector };
    Kind kind = Kind::Button;
    std::string text;       ///< a button's caption, a slider's name, a selector's choice
    std::string valueText;  ///< a slider's value as shown
    float value = 0.0f, min = 0.0f, max = 1.0f;  ///< a slider's
  };
  struct Action {
    enum class Kind { Click, Change, Left, Right, CornerButton };
    Kind kind = Kind::Click;
    int row = -1;          ///< the row acted on (none for the corner button)
    float value = 0.0f;    ///< a slider's new value
  };

  static DevPanel& Of(Engine& engine);

  std::string title;
  bool panelVisible = false;
  /// The corner button that shows and hides the panel: drawn while `cornerButton` is set, in its
  /// colour with `cornerAlpha` (0: there but invisible) and turned `cornerAngle` degrees.
  bool cornerButton = false;
  float cornerAlpha = 0.0f;
  float cornerAngle = 0.0f;
  std::vector<Row> rows;
  std::vector<Action> actions;  ///< queued by the drawer, taken by the game
  /// Set by the drawer: at the last draw the pointer was over the panel or its corner button, or
  /// held one of its controls. The run captures the pointer meanwhile, so that a press on the
  /// panel never also reaches the game (a throw, the start panel).
  bool pointerOver = false;
};

/// Draws the engine's panel, if one was made, into the current Dear ImGui frame.
void DrawDevPanel(Engine& engine);

}  // namespace gb
