#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gluebound/console/CommandInfoCache.h"
#include "gluebound/console/ConsoleControls.h"
#include "platform/core/Component.h"

namespace gluebound {

/// The development console: finds every member of the loaded scenes' components that carries a
/// console mark in the type registry, and lays out one control per command in one panel (drawn
/// over the game; `gb::DevPanel`): a button for a method (a method that returns a value shows it
/// as a live label), a slider for a number property, a left/right selector for a property with
/// a list of choices. Buttons with a key run when the key goes down.
///
/// It opens and closes with the backquote key, with three fingers down at once, or with its
/// corner button, which is there but fully transparent while the panel is hidden.
///
/// Only development builds have it: the app adds it (with `GameCommands`) after the boot scene,
/// and a release build compiles none of it. Not in any scene or template.
class HyperConsole : public gb::Component {
public:
  /// When off, the console's canvas stays off and nothing is discovered.
  bool Enabled = true;

  /// The discovered commands, in discovery order; commands whose owner is gone leave it.
  std::vector<std::unique_ptr<CommandInfoCache>> cache;
  bool consoleVisible = false;
  /// The controls have been built (at the first show).
  bool inited = false;
  /// The canvas that holds the panel and the corner button.
  bool canvasOn = false;
  /// The corner button's alpha and turn.
  float activateButtonAlpha = 0.0f;
  float activateButtonAngle = 0.0f;

  /// The controls, in the order of `cache` (built at the first show).
  const std::vector<std::unique_ptr<ConsoleControl>>& controls() const { return _controls; }
  /// The control of the command labelled `name`, or null.
  ConsoleControl* FindControl(const std::string& name) const;
  template <typename C>
  C* Find(const std::string& name) const {
    return dynamic_cast<C*>(FindControl(name));
  }
  /// The command labelled `name`, or null.
  CommandInfoCache* FindCommand(const std::string& name) const;

  /// The activation button's handler: toggles the panel (ignored when disabled or inactive).
  void Show();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  void Discover();
  void Build();
  void DropDeadCommands();
  void TakePanelActions();
  void Publish();

  std::vector<std::unique_ptr<ConsoleControl>> _controls;
  bool _discovered = false;
  int _fingersBefore = 0;
  double _turnStarted = -1.0;  // unscaled time the corner button started turning
};

}  // namespace gluebound
