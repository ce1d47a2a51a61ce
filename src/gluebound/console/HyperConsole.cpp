/*
 * Runs the development console from finding commands to showing them. `Start` fills `cache` with
 * the marked members of active components, the first `Show` builds a control for each, and
 * `Publish` copies the controls into the rows of the engine's `DevPanel`. `Update` goes the other
 * way: it takes the panel's actions, reads keys and fingers, and drops commands whose owner is
 * gone. `cache` owns the commands and the controls refer to them, so controls must go first; a
 * row's index is also its control's index in `_controls`.
 */
#include "gluebound/console/HyperConsole.h"

#include <algorithm>

#include "platform/context/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/ui/DevPanel.h"

namespace gluebound {
namespace {

constexpr float kTurnSeconds = 2.0f;
constexpr float kTurnDegrees = -180.0f;

// Null when there is no base or the base is not registered; either one ends the walk in `Lineage`.
const gb::TypeInfo* BaseOf(const gb::TypeInfo& t) {
  return t.base ? gb::TypeRegistry::Instance().FindByTypeId(*t.base) : nullptr;
}

// The type and its bases, base first.
std::vector<const gb::TypeInfo*> Lineage(const gb::TypeInfo& type) {
  std::vector<const gb::TypeInfo*> out;
  // Inserting at the front turns the upward walk round: for C derived from B derived from A the
  // list grows as C, then B C, then A B C.
  for (const gb::TypeInfo* t = &type; t; t = BaseOf(*t)) out.insert(out.begin(), t);
  return out;
}

}  // namespace

void HyperConsole::Awake() {
  // The corner button is there from the start, invisible until the panel shows.
  activateButtonAlpha = 0.0f;
}

void HyperConsole::Start() {
  // Returning before `Discover` leaves `_discovered` false, which keeps `Update` idle as well.
  if (!Enabled) {
    canvasOn = false;
    return;
  }
  canvasOn = true;
  Discover();
  Publish();
}

void HyperConsole::OnDestroy() {
  // The panel is a service of the engine, not a part of this component, so its last rows would
  // stay behind if they were not cleared here.
  if (gb::DevPanel* panel = engine().FindService<gb::DevPanel>()) {
    panel->panelVisible = false;
    panel->cornerButton = false;
    panel->rows.clear();
  }
}

void HyperConsole::Discover() {
  consoleVisible = false;
  for (const std::string& refused : gb::TypeRegistry::Instance().refusedCommands()) gb::Log::Error(refused);
  std::vector<gb::Component*> components;
  // Only components that are enabled, on objects active at this moment, are searched. As `Start`
  // is the sole caller, components added later bring no commands.
  for (gb::GameObject* object : engine().AllObjects())
    if (object->activeInHierarchy())
      for (const auto& component : object->components())
        if (component->enabled()) components.push_back(component.get());
  for (gb::Component* c : components) {
    const gb::TypeInfo* type = gb::TypeRegistry::Instance().FindByTypeId(typeid(*c));
    // The lookup is by the component's exact class, so an unregistered class is skipped even if
    // its base is registered.
    if (!type) continue;
    const std::vector<const gb::TypeInfo*> lineage = Lineage(*type);
    // Methods are gathered before fields, so a component's buttons stand above its sliders and
    // selectors, with inherited members first in each group.
    for (const gb::TypeInfo* t : lineage)
      for (const gb::MethodInfo& m : t->methods)
        if (m.command && m.call) cache.push_back(std::make_unique<MethodInfoCache>(m, c));
    for (const gb::TypeInfo* t : lineage)
      for (const gb::FieldInfo& f : t->fields)
        if (f.command && f.command->control != gb::CommandMark::Control::Button && f.readNumber)
          cache.push_back(std::make_unique<PropertyInfoCache>(f, *t, c));
  }
  _discovered = true;
}

void HyperConsole::Build() {
  for (const auto& command : cache) {
    // The casts for sliders and selectors are unchecked: they hold only while such marks reach
    // `cache` as `PropertyInfoCache` entries.
    switch (command->Command.control) {
      case gb::CommandMark::Control::Button:
        _controls.push_back(std::make_unique<ConsoleButton>(*command));
        break;
      case gb::CommandMark::Control::Slider:
        _controls.push_back(std::make_unique<ConsoleSlider>(static_cast<PropertyInfoCache&>(*command)));
        break;
      case gb::CommandMark::Control::Selector:
        _controls.push_back(std::make_unique<ConsoleSelector>(static_cast<PropertyInfoCache&>(*command)));
        break;
    }
  }
  inited = true;
}

void HyperConsole::Show() {
  if (!Enabled || !gameObject().activeInHierarchy()) return;
  consoleVisible = !consoleVisible;
  canvasOn = true;
  activateButtonAlpha = consoleVisible ? 1.0f : 0.0f;
  if (consoleVisible) {
    activateButtonAngle = 0.0f;
    _turnStarted = engine().time().unscaledTime;
  }
  // Must come before `Publish`, or the first show would have no rows. `Publish` also has to run
  // when hiding, because `Update` republishes only while the panel is visible or the button is
  // turning.
  if (!inited) Build();
  Publish();
}

ConsoleControl* HyperConsole::FindControl(const std::string& name) const {
  // With equal labels the first control wins. Before the first show there are no controls, so the
  // result is null.
  for (const auto& c : _controls)
    if (c->command->Name == name) return c.get();
  return nullptr;
}

CommandInfoCache* HyperConsole::FindCommand(const std::string& name) const {
  for (const auto& c : cache)
    if (c->Name == name) return c.get();
  return nullptr;
}

void HyperConsole::DropDeadCommands() {
  bool anyDead = false;
  for (const auto& c : cache) anyDead = anyDead || !c->alive();
  if (!anyDead) return;
  // Controls go before commands because the test reads `command` through each control; the other
  // order would read destroyed objects. The rows shift afterwards, hence the `Publish`.
  std::erase_if(_controls, [](const std::unique_ptr<ConsoleControl>& c) { return !c->command->alive(); });
  std::erase_if(cache, [](const std::unique_ptr<CommandInfoCache>& c) { return !c->alive(); });
  Publish();
}

void HyperConsole::TakePanelActions() {
  gb::DevPanel* panel = engine().FindService<gb::DevPanel>();
  if (!panel || panel->actions.empty()) return;
  std::vector<gb::DevPanel::Action> actions;
  // Swapping empties the panel's queue and leaves a private list to walk, so an action queued by a
  // handler waits for the next frame.
  actions.swap(panel->actions);
  for (const gb::DevPanel::Action& a : actions) {
    // Handled before the row check because the corner button belongs to no row.
    if (a.kind == gb::DevPanel::Action::Kind::CornerButton) {
      Show();
      continue;
    }
    // Guards against rows that no longer exist: with four controls, rows 0 to 3 pass and 4 is
    // ignored.
    if (a.row < 0 || a.row >= static_cast<int>(_controls.size())) continue;
    ConsoleControl* control = _controls[static_cast<std::size_t>(a.row)].get();
    if (auto* button = dynamic_cast<ConsoleButton*>(control)) {
      if (a.kind == gb::DevPanel::Action::Kind::Click) button->Click();
    } else if (auto* slider = dynamic_cast<ConsoleSlider*>(control)) {
      if (a.kind == gb::DevPanel::Action::Kind::Change) slider->SetValue(a.value);
    } else if (auto* selector = dynamic_cast<ConsoleSelector*>(control)) {
      if (a.kind == gb::DevPanel::Action::Kind::Left) selector->Left();
      if (a.kind == gb::DevPanel::Action::Kind::Right) selector->Right();
      if (a.kind == gb::DevPanel::Action::Kind::Click) selector->Action();
    }
  }
}

void HyperConsole::Publish() {
  gb::DevPanel& panel = gb::DevPanel::Of(engine());
  panel.title = "Console";
  panel.cornerButton = canvasOn;
  panel.cornerAlpha = activateButtonAlpha;
  panel.cornerAngle = activateButtonAngle;
  panel.panelVisible = canvasOn && consoleVisible;
  // While hidden, only the corner button and visibility are sent; the rows keep their old contents
  // until the next show.
  if (!panel.panelVisible) return;
  panel.rows.resize(_controls.size());
  for (std::size_t i = 0; i < _controls.size(); ++i) {
    gb::DevPanel::Row& row = panel.rows[i];
    ConsoleControl* control = _controls[i].get();
    if (auto* button = dynamic_cast<ConsoleButton*>(control)) {
      row.kind = gb::DevPanel::Row::Kind::Button;
      row.text = button->text;
    } else if (auto* slider = dynamic_cast<ConsoleSlider*>(control)) {
      row.kind = gb::DevPanel::Row::Kind::Slider;
      row.text = slider->nameText;
      row.valueText = slider->valueText;
      row.value = slider->value;
      row.min = slider->minValue;
      row.max = slider->maxValue;
    } else if (auto* selector = dynamic_cast<ConsoleSelector*>(control)) {
      row.kind = gb::DevPanel::Row::Kind::Selector;
      row.text = selector->actionText;
    }
  }
}

void HyperConsole::Update() {
  if (!Enabled || !_discovered) return;
  // Taken before `DropDeadCommands`, while row numbers still match the rows last published.
  TakePanelActions();
  const gb::InputSystem& input = engine().platform().input();
  // Fires on the change, not on the hold: for finger counts of 2, 3, 3 on successive frames only
  // the second toggles the panel.
  const bool threeFingers = _fingersBefore < 3 && input.mostFingersDown() >= 3;
  _fingersBefore = input.fingersDown();
  if (input.keyDown(gb::Key::BackQuote) || threeFingers) Show();
  DropDeadCommands();
  // Labels are read from their commands only while someone can see them.
  if (consoleVisible) {
    for (const auto& control : _controls)
      if (auto* button = dynamic_cast<ConsoleButton*>(control.get()); button && button->command->IsLabel())
        button->text = button->command->GetLabel();
  }
  // Keys work with the panel hidden too. Commands without a living owner were dropped just above,
  // so none of them is invoked here.
  for (std::size_t i = 0; i < cache.size(); ++i) {
    CommandInfoCache& command = *cache[i];
    if (command.Command.key != gb::Key::Unknown && input.keyDown(command.Command.key)) command.Invoke();
  }
  if (_turnStarted >= 0.0) {
    // Unscaled time keeps the turn going while the game is paused by its time scale. After 0.5 s
    // `t` is 0.25; from 2 s on it stays 1, the angle ends at -180 and -1 marks the turn as over.
    const float t = std::min(1.0f, static_cast<float>(engine().time().unscaledTime - _turnStarted) / kTurnSeconds);
    activateButtonAngle = kTurnDegrees * gb::EaseValue(gb::Ease::OutBounce, t);
    if (t >= 1.0f) _turnStarted = -1.0;
  }
  if (consoleVisible || _turnStarted >= 0.0) Publish();
}

static const bool registered = gb::RegisterType<HyperConsole>("HyperConsole").Field("Enabled", &HyperConsole::Enabled);

}  // namespace gluebound
