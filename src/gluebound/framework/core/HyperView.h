#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gluebound {

class GameController;
class GameModel;

/// Base of every screen-like view: a component that shows and hides one object, `View`.
/// Registered as "HyperView" with the scene fields `HideOnAwake` and `View`.
///
/// At creation (`Awake`, which subclasses may override and call): `View` defaults to the first
/// child; the view hides itself when `HideOnAwake`; the game controller and its model are looked
/// up (`GameModelSource`). Views show and hide themselves in reaction to game-model events.
/// A view with neither `View` nor a child still tracks `IsViewActive` and runs its hooks.
class HyperView : public gb::Component {
public:
  bool HideOnAwake = true;
  /// The object shown and hidden; the first child when not set.
  gb::Ref<gb::GameObject> View;
  /// Found at creation; null when there is no game controller.
  ::gluebound::GameModel* GameModel = nullptr;
  ::gluebound::GameController* GameController = nullptr;

  void Awake() override;
  /// Marks the view inactive, deactivates `View`, then `OnHide`.
  virtual void Hide();
  /// Marks the view active, activates `View`, then `OnShow`.
  virtual void Show();
  /// `View` is active in the hierarchy (false without a `View`).
  virtual bool IsVisible() const;
  virtual void OnShow() {}
  virtual void OnHide() {}
  /// Set by `Show`, cleared by `Hide`.
  bool IsViewActive() const { return _isActive; }

  /// The standard button feedback (`HyperCore::Click`); every button handler calls it first.
  static void Click();

private:
  bool _isActive = false;
};

}  // namespace gluebound
